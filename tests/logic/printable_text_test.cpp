#include "common/printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tindrel {
namespace {

TEST(PrintableTextTest, EscapesWhatCouldDriveATerminalAndKeepsTheRest) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"--pause", "--pause"},
      {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},  // letters of any script
      {"\x1B[2J\a", "\\x1b[2J\\x07"},                            // C0
      {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
      {"\x7F", "\\x7f"},  // DEL
      {"\xC2\x9B"
       "2J",
       "\\xc2\\x9b2J"},                  // C1: CSI
      {"\x9B\xFF", "\\x9b\\xff"},        // not UTF-8
      {"\xE2\x82", "\\xe2\\x82"},        // cut off
      {"C:\\x1b \"", "C:\\\\x1b \\\""},  // reads back one way
      {std::string("a\0b", 3), "a\\x00b"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(PrintableText(text), shown) << shown;
  EXPECT_EQ(QuotedText("\x1B"), "\"\\x1b\"");
}

}  // namespace
}  // namespace tindrel
