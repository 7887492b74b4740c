/*
 * Writes damaged settings files and checks that every well-formed line still loads, and that a
 * save writes those keys back cleanly. Each case writes its bytes straight to the settings file
 * before any store is built. The expected values use kAbsent as the default, so a dropped key is
 * told apart from an empty value. Two more tests probe the size bound kMostBytes, at the bound and
 * one byte past it.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "posix/file_settings_store.h"
#include "settings_section.h"
#include "temp_folder.h"

namespace tindrel {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

using testing::kApp;
using testing::kSection;
// Passed as the default, so getting it back means the key was not loaded.
constexpr const char* kAbsent = "(absent)";

// A seeded mt19937 gives the same garbage on every run, so a failure repeats.
std::string RandomBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(byte(random));
  return bytes;
}

struct CorruptCase {
  const char* name;
  std::string content;
  std::map<std::string, std::string> expected;  // kAbsent: the key is not there
};

// Names the case instead of dumping its bytes.
void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.name; }

// A bad line loses only its own key: an unknown escape, a trailing backslash or a cut-off escape
// drops that key alone. Raw high bytes and NUL in a value are kept. A leading UTF-8 byte order
// mark and CR before LF do not reach the key or the value, and for a repeated key the later line
// wins.
const CorruptCase kCases[] = {
    {"GarbageAroundValidLines",
     RandomBytes(300, 1) + "\nCheck1=0\n" + RandomBytes(300, 2) + "\nText1=2\n",
     {{"Check1", "0"}, {"Text1", "2"}}},
    {"TruncatedLastLine", "# header\nCheck1=0\nText1=2.", {{"Check1", "0"}, {"Text1", "2."}}},
    {"TruncatedInsideAnEscape", "Check1=0\nText1=a\\x4", {{"Check1", "0"}, {"Text1", kAbsent}}},
    {"LineWithoutEqualsSign", "Check1\nCheck2=1\n", {{"Check1", kAbsent}, {"Check2", "1"}}},
    {"UnknownEscape", "Text1=a\\qb\nText2=ok\n", {{"Text1", kAbsent}, {"Text2", "ok"}}},
    {"TrailingBackslash", "Text1=a\\\nText2=ok\n", {{"Text1", kAbsent}, {"Text2", "ok"}}},
    {"KeyHoldingGarbage",
     "Check2=\xff\xfe\x01junk\nCheck3=1\n",
     {{"Check2", "\xff\xfe\x01junk"}, {"Check3", "1"}}},
    {"NulInsideAValue", std::string("Text1=a\0b\n", 10), {{"Text1", std::string("a\0b", 3)}}},
    {"CommentedOutKey", "#Check3=1\n", {{"Check3", kAbsent}}},
    {"WindowsLineEnds",
     "\xEF\xBB\xBF"
     "Check1=0\r\nText1=2\r\n",
     {{"Check1", "0"}, {"Text1", "2"}}},
    {"LaterLineWins", "Text1=1\nText1=2\n", {{"Text1", "2"}}},
    {"OnlyBinary", RandomBytes(4096, 3), {{"Check1", kAbsent}}},
    {"Empty", "", {{"Check1", kAbsent}}},
};

class CorruptSettingsFile : public ::testing::TestWithParam<CorruptCase> {
 protected:
  // The file is in place before any store is built, so the store's first read sees it.
  void SetUp() override {
    WriteBytes(folder_.Path() / "Quenvar" / "Tindrel.conf", GetParam().content);
  }

  void ExpectValues(FileSettingsStore& store, const std::map<std::string, std::string>& expected) {
    for (const auto& [key, value] : expected)
      EXPECT_EQ(store.GetSetting(kApp, kSection, key, kAbsent), value) << key;
  }

  TempFolder folder_;
};

TEST_P(CorruptSettingsFile, LoadsTheValidKeys) {
  FileSettingsStore store(folder_.Path());
  ExpectValues(store, GetParam().expected);
}

// After a save, a fresh reader must see every expected value, with dropped keys still absent, plus
// the added key. So the rewrite neither loses good lines nor revives bad ones.
TEST_P(CorruptSettingsFile, SaveRewritesTheValidKeysCleanly) {
  FileSettingsStore store(folder_.Path());
  store.SaveSetting(kApp, kSection, "Added", "yes");
  FileSettingsStore reader(folder_.Path());
  ExpectValues(reader, GetParam().expected);
  EXPECT_EQ(reader.GetSetting(kApp, kSection, "Added", kAbsent), "yes");
}

INSTANTIATE_TEST_SUITE_P(Files, CorruptSettingsFile, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file exactly as large as the store reads is read; one byte more and it
// is refused, and the save says why.
TEST(HugeSettingsFile, AFileAtTheBoundIsReadAndOneByteMoreIsNot) {
  TempFolder folder;
  const auto file = folder.Path() / "Quenvar" / "Tindrel.conf";
  const std::string last = "\nText1=7\n";
  // The file is '#' padding followed by a 9-byte tail, so its total is exactly size. At kMostBytes
  // Text1 reads as 7. One byte more, and nothing is read and the save throws SettingsWriteError.
  for (const size_t size : {FileSettingsStore::kMostBytes, FileSettingsStore::kMostBytes + 1}) {
    SCOPED_TRACE(size);
    WriteBytes(file, std::string(size - last.size(), '#') + last);
    FileSettingsStore store(folder.Path());
    const bool read = size <= FileSettingsStore::kMostBytes;
    EXPECT_EQ(store.GetSetting(kApp, kSection, "Text1", kAbsent), read ? "7" : kAbsent);
    if (!read) {
      EXPECT_THROW(store.SaveSetting(kApp, kSection, "Text1", "8"), SettingsWriteError);
    }
  }
}

// kMostBytes minus 16 bytes of junk, plus the 9-byte tail, ends 7 bytes under the bound. Whether
// the junk is random or all '=', Text1 is still found, and no key such as Check1 comes out of the
// junk.
TEST(HugeSettingsFile, JunkUpToTheBoundStillGivesTheValidKey) {
  TempFolder folder;
  const auto file = folder.Path() / "Quenvar" / "Tindrel.conf";
  constexpr size_t kJunk = FileSettingsStore::kMostBytes - 16;
  for (const std::string& junk : {RandomBytes(kJunk, 4), std::string(kJunk, '=')}) {
    WriteBytes(file, junk + "\nText1=7\n");
    FileSettingsStore store(folder.Path());
    EXPECT_EQ(store.GetSetting(kApp, kSection, "Text1", kAbsent), "7");
    EXPECT_EQ(store.GetSetting(kApp, kSection, "Check1", kAbsent), kAbsent);
  }
}

}  // namespace
}  // namespace tindrel
