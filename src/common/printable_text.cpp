/*
 * Turns any bytes into text a terminal shows literally. Each well-formed UTF-8 character is kept,
 * unless it is a control character or one of five characters that get two-character escapes.
 * Everything else becomes one \xNN escape per byte, and QuotedText wraps the result in double
 * quotes.
 */
#include "common/printable_text.h"

#include <cstdio>

#include "common/utf8.h"

namespace tindrel {

namespace {

void AppendHexEscape(std::string& out, unsigned char byte) {
  char escape[5];
  // Four characters plus the terminator: "\x" and two hex digits, so byte 27 gives \x1b.
  std::snprintf(escape, sizeof escape, "\\x%02x", byte);
  out += escape;
}

bool IsControl(char32_t character) {
  return character < 0x20 || (character >= 0x7f && character <= 0x9f);
}

}  // namespace

std::string PrintableText(std::string_view text) {
  std::string out;
  for (size_t pos = 0; pos < text.size();) {
    const size_t length = Utf8SequenceLength(text, pos);
    if (length == 0) {
      // A byte that starts no well-formed sequence is escaped alone, and the scan goes on at the
      // next byte.
      AppendHexEscape(out, static_cast<unsigned char>(text[pos++]));
      continue;
    }
    size_t next = pos;
    const char32_t character = NextCharacter(text, next);
    switch (character) {
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      default:
        if (IsControl(character)) {
          // A C1 control such as U+0085 is two bytes, so it becomes \xc2\x85.
          for (size_t i = pos; i < next; ++i)
            AppendHexEscape(out, static_cast<unsigned char>(text[i]));
        } else {
          out.append(text, pos, next - pos);
        }
    }
    pos = next;
  }
  return out;
}

std::string QuotedText(std::string_view text) {
  std::string quoted(1, '"');
  quoted += PrintableText(text);
  quoted += '"';
  return quoted;
}

}  // namespace tindrel
