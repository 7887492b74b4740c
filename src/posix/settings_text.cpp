#include "posix/settings_text.h"

#include <optional>

namespace tindrel {

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

unsigned char ByteAt(std::string_view text, size_t pos) {
  return static_cast<unsigned char>(text[pos]);
}

// The length of the well-formed UTF-8 sequence starting at pos, 0 when the
// bytes there are not one (overlong forms and surrogates included).
size_t Utf8SequenceLength(std::string_view text, size_t pos) {
  const unsigned char lead = ByteAt(text, pos);
  size_t length = 0;
  unsigned char secondLow = 0x80;
  unsigned char secondHigh = 0xBF;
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
  if (length == 0 || pos + length > text.size()) return 0;
  const unsigned char second = ByteAt(text, pos + 1);
  if (second < secondLow || second > secondHigh) return 0;
  for (size_t i = 2; i < length; ++i)
    if ((ByteAt(text, pos + i) & 0xC0) != 0x80) return 0;
  return length;
}

void AppendHexEscape(std::string& out, unsigned char byte) {
  out += "\\x";
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 0xF];
}

void AppendEscaped(std::string& out, std::string_view text, bool isKey) {
  for (size_t pos = 0; pos < text.size();) {
    const unsigned char byte = ByteAt(text, pos);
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
    } else if (byte < 0x20 || byte == 0x7F || (isKey && (byte == '=' || byte == '#'))) {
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

std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size(); ++pos) {
    if (text[pos] != '\\') {
      out += text[pos];
      continue;
    }
    if (++pos == text.size()) return std::nullopt;
    switch (text[pos]) {
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'x': {
        if (pos + 2 >= text.size()) return std::nullopt;
        const auto high = HexValue(text[pos + 1]);
        const auto low = HexValue(text[pos + 2]);
        if (!high || !low) return std::nullopt;
        out += static_cast<char>(*high * 16 + *low);
        pos += 2;
        break;
      }
      default: return std::nullopt;
    }
  }
  return out;
}

void ParseLine(std::string_view line, SettingValues& values) {
  // A line ending in CR comes from an editor that wrote CRLF; ours never do.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty() || line.front() == '#') return;
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  auto key = Unescape(line.substr(0, equals));
  auto value = Unescape(line.substr(equals + 1));
  if (key && value) values.insert_or_assign(std::move(*key), std::move(*value));
}

}  // namespace

std::string FormatSettingsText(std::string_view title, const SettingValues& values) {
  std::string text = "# ";
  AppendEscaped(text, title, false);
  text += '\n';
  for (const auto& [key, value] : values) {
    AppendEscaped(text, key, true);
    text += '=';
    AppendEscaped(text, value, false);
    text += '\n';
  }
  return text;
}

SettingValues ParseSettingsText(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  SettingValues values;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    ParseLine(text.substr(0, end), values);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return values;
}

}  // namespace tindrel
