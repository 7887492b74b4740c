#include "shell/file_helpers.h"

#include <gtest/gtest.h>

#include "fake_file_system.h"
#include "manual_clock.h"
#include "scripted_pump.h"
#include "shell/windows_1252.h"

namespace tindrel {
namespace {

using testing::FakeFileSystem;

class ScrambleTextTest : public ::testing::Test {
 protected:
  std::string Scramble(std::string_view text, std::string_view key) {
    return ScrambleText(text, key, codePage, pump);
  }
  Windows1252 codePage;
  testing::ManualClock clock;
  testing::ScriptedPump pump{clock};
};

TEST_F(ScrambleTextTest, AddsTheKeyCyclicallyLosing255AboveIt) {
  EXPECT_EQ(Scramble("", "brindlex"), "");
  EXPECT_EQ(Scramble("AB", "\x01"), "BC");
  // 'a' (97) + 'b' (98) = 195, which is U+00C3 in the page.
  EXPECT_EQ(Scramble("a", "b"), "\xc3\x83");
  // 0xFF + 'b' = 353, less 255 = 98 ('b'); 0xFF + 0x01 = 256 becomes 1.
  EXPECT_EQ(Scramble("\xc3\xbf", "b"), "b");
  EXPECT_EQ(Scramble("\xc3\xbf", "\x01"), "\x01");
  // The ninth character meets the first key character again.
  const std::string scrambled = Scramble("AAAAAAAAA", "\x01\x02\x03\x04\x05\x06\x07\x08");
  EXPECT_EQ(scrambled, "BCDEFGHIB");
  EXPECT_EQ(pump.calls, 9 + 5);  // one pump per character, the runs above included
}

TEST_F(ScrambleTextTest, CharactersOutsideTheCodePageCountAsQuestionMarks) {
  EXPECT_EQ(Scramble("\xe6\x97\xa5", "\x01"), "@");         // a CJK character is '?' (63) + 1
  EXPECT_EQ(Scramble("\xe2\x82\xac", "\x01"), "\xc2\x81");  // the euro sign is 0x80 in the page
}

TEST(ListFiles, ListsWhatCanBeOpenedAndGrowsPastItsFirstRoom) {
  FakeFileSystem files;
  for (int i = 0; i < 160; ++i) files.Add("/p/Samples/f" + std::to_string(i));
  files.locked.insert("/p/Samples/f7");
  const FileList list = ListFiles(files, "/p/Samples", "*.*");
  ASSERT_EQ(list.UpperBound(), 159);
  EXPECT_EQ(list[1], "f0");
  EXPECT_EQ(list[7], "f6");
  EXPECT_EQ(list[8], "f8");
  EXPECT_EQ(list[159], "f159");
}

TEST(ListFiles, AnEmptyFolderGivesTheSingleEmptyEntry) {
  FakeFileSystem files;
  const FileList list = ListFiles(files, "/p/Samples", "*.*");
  EXPECT_EQ(list.UpperBound(), 0);
  EXPECT_EQ(list[0], "");
}

}  // namespace
}  // namespace tindrel
