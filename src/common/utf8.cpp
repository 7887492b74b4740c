/*
 * Decodes and encodes UTF-8 strictly. Utf8SequenceLength is the one validity check. NextCharacter
 * decodes only what it accepts and turns each rejected byte into U+FFFD. CharacterCount walks the
 * text through NextCharacter, so a rejected byte counts as one character. The path helpers pass
 * bytes through std::u8string, so a path's text stays UTF-8.
 */
#include "common/utf8.h"

namespace tindrel {

namespace {
unsigned char ByteAt(std::string_view text, size_t pos) {
  return static_cast<unsigned char>(text[pos]);
}
}  // namespace

size_t Utf8SequenceLength(std::string_view text, size_t pos) {
  const unsigned char lead = ByteAt(text, pos);
  if (lead < 0x80) return 1;
  size_t length = 0;
  // The second byte's range shuts out overlong forms (E0, F0), surrogates
  // (ED) and code points above U+10FFFF (F4).
  unsigned char secondLow = 0x80;
  unsigned char secondHigh = 0xBF;
  // C0 and C1 could only lead overlong two-byte forms of ASCII, 80–BF are continuation bytes, and
  // F5–FF lead nothing, so all of them leave length at 0.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) secondLow = 0xA0;
    if (lead == 0xED) secondHigh = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) secondLow = 0x90;
    if (lead == 0xF4) secondHigh = 0x8F;
  }
  // The end is checked before any later byte is read, so a sequence cut off at the end of the text
  // reads nothing past it.
  if (length == 0 || pos + length > text.size()) return 0;
  const unsigned char second = ByteAt(text, pos + 1);
  if (second < secondLow || second > secondHigh) return 0;
  for (size_t i = 2; i < length; ++i)
    if ((ByteAt(text, pos + i) & 0xC0) != 0x80) return 0;
  return length;
}

char32_t NextCharacter(std::string_view text, size_t& pos) {
  const size_t length = Utf8SequenceLength(text, pos);
  if (length == 0) {
    ++pos;
    return U'\uFFFD';
  }
  const unsigned char lead = ByteAt(text, pos);
  // The lead keeps 7 - length payload bits. For E2 82 AC, 0x7F >> 3 = 0x0F gives 2, then (2<<6 |
  // 0x02)<<6 | 0x2C = 0x20AC.
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) c = (c << 6) | (ByteAt(text, pos + i) & 0x3F);
  pos += length;
  return c;
}

size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  for (size_t pos = 0; pos < text.size(); ++count) NextCharacter(text, pos);
  return count;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::filesystem::path PathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace tindrel
