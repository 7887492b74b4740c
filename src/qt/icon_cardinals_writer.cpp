// Writes the program's icon as a C++ array in the layout of _NET_WM_ICON, so
// that the window hands its icon to the window system without decoding a
// picture while it opens: for each rendered size, smallest first, its width
// and height, then its pixels row by row as non-premultiplied 0xAARRGGBB.
//
//   icon_cardinals_writer OUTPUT.cpp PICTURE...

#include <QImage>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPixelsPerLine = 8;

bool WriteCardinals(std::FILE* out, const std::vector<QImage>& sizes) {
  std::fputs(
      "// Written by icon_cardinals_writer from the rendered icon sizes.\n"
      "#include \"qt/program_icon_cardinals.h\"\n\n"
      "namespace tindrel {\n\n"
      "namespace {\n\n"
      "const std::uint32_t kProgramIconCardinals[] = {\n",
      out);
  for (const QImage& image : sizes) {
    std::fprintf(out, "    %d, %d,\n", image.width(), image.height());
    int onLine = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        std::fprintf(out, "%s0x%08x,", onLine == 0 ? "    " : " ", image.pixel(x, y));
        if (++onLine == kPixelsPerLine) std::fputc('\n', out), onLine = 0;
      }
    if (onLine != 0) std::fputc('\n', out);
  }
  std::fputs(
      "};\n\n"
      "}  // namespace\n\n"
      "std::span<const std::uint32_t> ProgramIconCardinals() { return kProgramIconCardinals; }\n\n"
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
  const bool written = WriteCardinals(out, sizes);
  if (std::fclose(out) != 0 || !written) {
    std::fprintf(stderr, "icon_cardinals_writer: could not write %s\n", argv[1]);
    std::remove(argv[1]);
    return 1;
  }
  return 0;
}
