/*
 * Tests the UTF-8 helpers. NextCharacter decodes one character at pos and advances pos,
 * CharacterCount counts the characters, and AppendUtf8 and Utf8SequenceLength encode and measure.
 * The cases cover each valid sequence length and malformed input, where each bad byte gives one
 * U+FFFD.
 */
#include "common/utf8.h"

#include <gtest/gtest.h>

#include <vector>

namespace tindrel {
namespace {

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::vector<char32_t> characters;
};

// Makes gtest print only the case name when a check fails, not the raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

constexpr char32_t kBad = U'\uFFFD';

const DecodeCase kDecodeCases[] = {
    {"Ascii", "Ab~", {U'A', U'b', U'~'}},
    {"TwoBytes", "\xC2\x80\xDF\xBF", {0x80, 0x7FF}},
    {"ThreeBytes", "\xE0\xA0\x80\xEF\xBF\xBD", {0x800, 0xFFFD}},
    {"FourBytes", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", {0x10000, 0x10FFFF}},
    {"BeforeAndAfterTheSurrogates", "\xED\x9F\xBF\xEE\x80\x80", {0xD7FF, 0xE000}},
    {"OverlongTwoBytes", "\xC0\x80\xC1\xBF", {kBad, kBad, kBad, kBad}},
    {"OverlongThreeBytes", "\xE0\x9F\xBF", {kBad, kBad, kBad}},
    {"OverlongFourBytes", "\xF0\x8F\xBF\xBF", {kBad, kBad, kBad, kBad}},
    {"HighSurrogate", "\xED\xA0\x80", {kBad, kBad, kBad}},
    {"LowSurrogate", "\xED\xBF\xBF", {kBad, kBad, kBad}},
    {"AboveTheLastCodePoint", "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},
    {"LeadBytesThatStartNothing", "\xF5\xFF", {kBad, kBad}},
    {"StrayContinuationByte",
     "a\x80"
     "b",
     {U'a', kBad, U'b'}},
    {"CutOffAtTheEnd", "a\xE2\x82", {U'a', kBad, kBad}},
    {"CutOffByAnAsciiByte", "\xE2\x82z", {kBad, kBad, U'z'}},
};

class Utf8Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decoding, GivesTheCharactersAndOneReplacementPerBadByte) {
  const auto& c = GetParam();
  std::vector<char32_t> decoded;
  // The loop ends only because NextCharacter moves pos forward by at least one byte on each call,
  // bad bytes included.
  for (size_t pos = 0; pos < c.bytes.size();) decoded.push_back(NextCharacter(c.bytes, pos));
  EXPECT_EQ(decoded, c.characters);
  EXPECT_EQ(CharacterCount(c.bytes), c.characters.size());
}

INSTANTIATE_TEST_SUITE_P(Sequences, Utf8Decoding, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8Encoding, EveryCodePointComesBackFromTheDecoder) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    // Surrogates are skipped. Every other code point must decode from its own encoding, use up all
    // of its bytes, and have a sequence length from its lead byte that equals the encoded size.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string bytes;
    AppendUtf8(bytes, c);
    size_t pos = 0;
    ASSERT_EQ(NextCharacter(bytes, pos), c);
    ASSERT_EQ(pos, bytes.size());
    ASSERT_EQ(Utf8SequenceLength(bytes, 0), bytes.size());
  }
}

}  // namespace
}  // namespace tindrel
