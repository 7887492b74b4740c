// Writes the program's icon as a C++ array, so that the window hands its
// icon to the window system without decoding a picture while it opens: the
// icon in the layout of _NET_WM_ICON (for each rendered size, smallest
// first, its width and height, then its pixels row by row as
// non-premultiplied 0xAARRGGBB) with each run of equal numbers in it written
// as its length and the number.
//
//   icon_cardinals_writer OUTPUT.cpp PICTURE...

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRunsPerLine = 6;

std::vector<uint32_t> Cardinals(const std::vector<QImage>& sizes) {
  std::vector<uint32_t> cardinals;
  for (const QImage& image : sizes) {
    cardinals.push_back(image.width());
    cardinals.push_back(image.height());
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) cardinals.push_back(image.pixel(x, y));
  }
  return cardinals;
}

bool WriteRuns(std::FILE* out, const std::vector<uint32_t>& cardinals) {
  std::fputs(
      "// Written by icon_cardinals_writer from the rendered icon sizes.\n"
      "#include \"qt/program_icon_cardinals.h\"\n\n"
      "namespace tindrel {\n\n"
      "namespace {\n\n"
      "const std::uint32_t kProgramIconRuns[] = {\n",
      out);
  int onLine = 0;
  for (std::size_t at = 0; at < cardinals.size();) {
    std::size_t end = at;
    while (end < cardinals.size() && cardinals[end] == cardinals[at]) ++end;
    std::fprintf(out, "%s%zu, 0x%08x,", onLine == 0 ? "    " : " ", end - at, cardinals[at]);
    if (++onLine == kRunsPerLine) std::fputc('\n', out), onLine = 0;
    at = end;
  }
  std::fputs(
      "};\n\n"
      "}  // namespace\n\n"
      "std::span<const std::uint32_t> ProgramIconRuns() { return kProgramIconRuns; }\n\n"
      "}  // namespace tindrel\n",
      out);
  return std::ferror(out) == 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fputs("usage: icon_cardinals_writer OUTPUT.cpp PICTURE...\n", stderr);
    return 2;
  }
  std::vector<QImage> sizes;
  for (int i = 2; i < argc; ++i) {
    const QImage image(QString::fromLocal8Bit(argv[i]));
    if (image.isNull() || image.width() != image.height()) {
      std::fprintf(stderr, "icon_cardinals_writer: %s is no square picture\n", argv[i]);
      return 1;
    }
    sizes.push_back(image.convertToFormat(QImage::Format_ARGB32));
  }
  std::sort(sizes.begin(), sizes.end(),
            [](const QImage& a, const QImage& b) { return a.width() < b.width(); });

  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  const bool written = WriteRuns(out, Cardinals(sizes));
  if (std::fclose(out) != 0 || !written) {
    std::fprintf(stderr, "icon_cardinals_writer: could not write %s\n", argv[1]);
    std::remove(argv[1]);
    return 1;
  }
  return 0;
}
