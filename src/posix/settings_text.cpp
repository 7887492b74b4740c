/*
 * The constructor scans text_ once, line by line, keeping for each parsable key, in lower case,
 * the span of its still-escaped value. Find unescapes that span when asked; WithValue escapes the
 * new value and splices it into a copy of text_, or appends a key line. The object never changes
 * after construction: WithValue returns new text for a new SettingsText to parse.
 */
#include "posix/settings_text.h"

#include <algorithm>

#include "common/utf8.h"

namespace tindrel {

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

unsigned char ByteAt(std::string_view text, size_t pos) {
  return static_cast<unsigned char>(text[pos]);
}

void AppendHexEscape(std::string& out, unsigned char byte) {
  out += "\\x";
  // Always two upper-case digits, high nibble first: 0x1B gives "\x1B".
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 0xF];
}

void AppendEscaped(std::string& out, std::string_view text, bool isKey) {
  for (size_t pos = 0; pos < text.size();) {
    const unsigned char byte = ByteAt(text, pos);
    // A sequence that Utf8SequenceLength accepts is copied whole; a length of 0 escapes just this
    // byte and moves on by one, so a lone 0xC3 becomes "\xC3".
    if (byte >= 0x80) {
      const size_t length = Utf8SequenceLength(text, pos);
      if (length == 0) {
        AppendHexEscape(out, byte);
        ++pos;
      } else {
        out.append(text.substr(pos, length));
        pos += length;
      }
      continue;
    }
    ++pos;
    if (byte == '\\') {
      out += "\\\\";
    } else if (byte == '\n') {
      out += "\\n";
    } else if (byte == '\r') {
      out += "\\r";
    } else if (byte == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F ||
               (isKey && (byte == '=' || byte == '#' || byte == ' '))) {
      AppendHexEscape(out, byte);
    } else {
      out += static_cast<char>(byte);
    }
  }
}

std::optional<int> HexValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  return std::nullopt;
}

// Unescapes the text into out, or only checks it when out is null. False
// for a broken escape. The runs between escapes are copied whole.
bool Unescape(std::string_view text, std::string* out) {
  if (out != nullptr) out->reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    // With no backslash left, find returns npos, which min turns into the end so that the last run
    // is still copied.
    const size_t escape = std::min(text.find('\\', pos), text.size());
    if (out != nullptr) out->append(text.substr(pos, escape - pos));
    if (escape == text.size()) break;
    pos = escape + 1;
    if (pos == text.size()) return false;
    char unescaped = 0;
    switch (text[pos]) {
      case '\\': unescaped = '\\'; break;
      case 'n': unescaped = '\n'; break;
      case 'r': unescaped = '\r'; break;
      case 't': unescaped = '\t'; break;
      case 'x': {
        if (pos + 2 >= text.size()) return false;
        const auto high = HexValue(text[pos + 1]);
        const auto low = HexValue(text[pos + 2]);
        if (!high || !low) return false;
        // For "\x7f", 7 * 16 + 15 gives 127; lower-case digits are read although AppendHexEscape
        // writes upper case.
        unescaped = static_cast<char>(*high * 16 + *low);
        pos += 2;
        break;
      }
      default: return false;
    }
    if (out != nullptr) *out += unescaped;
    ++pos;
  }
  return true;
}

constexpr std::string_view kBlanks = " \t";

std::string_view TrimBlanks(std::string_view text) {
  const size_t begin = text.find_first_not_of(kBlanks);
  if (begin == std::string_view::npos) return {};
  // For "  key\t", begin is 2 and the last non-blank is at 4, giving "key".
  return text.substr(begin, text.find_last_not_of(kBlanks) - begin + 1);
}

// Registry value names ignore case; so do the keys here, for ASCII.
std::string LowerCase(std::string key) {
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

}  // namespace

SettingsText::SettingsText(std::string text) : text_(std::move(text)) {
  const std::string_view all = text_;
  // A leading byte order mark is skipped, so it joins no key; spans stay offsets into the whole of
  // text_.
  size_t lineBegin = all.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  while (lineBegin < all.size()) {
    size_t lineEnd = all.find('\n', lineBegin);
    const size_t next = lineEnd == std::string_view::npos ? all.size() : lineEnd + 1;
    if (lineEnd == std::string_view::npos) lineEnd = all.size();
    // A line ending in CR comes from an editor that wrote CRLF; ours never do.
    if (lineEnd > lineBegin && all[lineEnd - 1] == '\r') --lineEnd;
    const std::string_view line = all.substr(lineBegin, lineEnd - lineBegin);
    const size_t equals = line.find('=');
    std::string key;
    // Skipped: an empty line, one whose first byte is '#', one without '=', and one whose key or
    // value holds a broken escape.
    if (!line.empty() && line.front() != '#' && equals != std::string_view::npos) {
      const std::string_view keyPart = TrimBlanks(line.substr(0, equals));
      // Blanks around '=' are a hand's "key = value"; without them the
      // value is verbatim, as written here, leading blanks and all.
      size_t valueBegin = equals + 1;
      // A trimmed key shorter than equals means blanks beside it: in "a = b" equals is 2 and
      // keyPart is 1 byte, so the value starts at 'b'.
      if (keyPart.size() != equals)
        valueBegin = std::min(line.find_first_not_of(kBlanks, valueBegin), line.size());
      // The value is only checked here and unescaped later by Find; insert_or_assign lets a later
      // line of the same key win.
      if (Unescape(keyPart, &key) && Unescape(line.substr(valueBegin), nullptr))
        values_.insert_or_assign(
            LowerCase(std::move(key)),
            ValueSpan{lineBegin + valueBegin, lineEnd, keyPart.size() != equals});
    }
    lineBegin = next;
  }
}

std::optional<std::string> SettingsText::Find(std::string_view key) const {
  const auto found = values_.find(LowerCase(std::string(key)));
  if (found == values_.end()) return std::nullopt;
  const ValueSpan& span = found->second;
  std::string value;
  Unescape(std::string_view(text_).substr(span.begin, span.end - span.begin), &value);
  return value;
}

std::string SettingsText::WithValue(std::string_view key, std::string_view value,
                                    std::string_view title) const {
  const auto found = values_.find(LowerCase(std::string(key)));
  std::string escaped;
  // Where the reader drops leading blanks, a first space is written as \x20; only that one needs
  // it, as dropping stops at the backslash.
  if (found != values_.end() && found->second.leadingBlanksDropped && value.starts_with(' ')) {
    AppendHexEscape(escaped, ' ');
    value.remove_prefix(1);
  }
  AppendEscaped(escaped, value, false);
  if (found != values_.end()) {
    const ValueSpan& span = found->second;
    // Bytes before the span, then the new value, then everything from span.end on, which keeps the
    // line's end and every later line.
    std::string text = text_.substr(0, span.begin);
    text.reserve(text_.size() - (span.end - span.begin) + escaped.size());
    text += escaped;
    text.append(text_, span.end);
    return text;
  }
  std::string text;
  text.reserve(text_.size() + title.size() + key.size() + escaped.size() + 6);
  text = text_;
  if (text.empty()) {
    text = "# ";
    AppendEscaped(text, title, false);
    text += '\n';
  }
  // An editor's CRLF file stays one.
  const size_t firstLineEnd = text.find('\n');
  const std::string_view lineEnd =
      firstLineEnd != std::string::npos && firstLineEnd > 0 && text[firstLineEnd - 1] == '\r'
          ? "\r\n"
          : "\n";
  if (text.back() != '\n') text += lineEnd;  // a cut-off last line stays a line of its own
  AppendEscaped(text, key, true);
  text += '=';
  text += escaped;
  text += lineEnd;
  return text;
}

}  // namespace tindrel
