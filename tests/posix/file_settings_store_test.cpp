/*
 * Checks that the file-backed settings store keeps any text byte for byte as a value or as a key,
 * and that it writes one private file per application and section under the folder it is given.
 * The parameterised cases send awkward texts through a writer and then through a separate reader.
 * The fixture tests cover defaults, replacement, skipping unchanged saves, removing stale
 * temporaries, name checks and how the default folder follows XDG_CONFIG_HOME. Tests that touch
 * the disk each use their own TempFolder, so stores built on the same path share only what is in
 * the file.
 */
#include "posix/file_settings_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>

#include "scoped_environment.h"
#include "settings_section.h"
#include "temp_folder.h"

namespace tindrel {
namespace {

using testing::NamesIn;
using testing::ReadBytes;
using testing::ScopedEnvironment;
using testing::TempFolder;

using testing::kApp;
using testing::kSection;

// The name is what gtest prints and adds to the test name. The text may hold any byte, NUL
// included, so it is a std::string.
struct TextCase {
  const char* name;
  std::string text;
};

// Names the case instead of dumping its bytes.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

// Returns the 256 bytes 0 through 255 in order, so the round trip meets every byte value,
// including NUL and bytes that are never valid UTF-8.
std::string EveryByte() {
  std::string bytes;
  for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
  return bytes;
}

// Appends whole copies of a piece mixing an escape lookalike, an equals sign, CR LF, a control
// byte, a tab, multibyte UTF-8 and a lone 0xff until the text reaches 100 KiB. The last copy can
// overshoot that slightly.
std::string LargeMixedText() {
  std::string text;
  while (text.size() < 100 * 1024) text += "line\\ with=sign\r\n\x01\tü✓\xff ";
  return text;
}

// Each entry targets something a line-based key=value file could misread: separators, backslashes,
// line ends, a leading '#', NUL or invalid UTF-8.
const TextCase kTexts[] = {
    {"Empty", ""},
    {"Blank", " "},
    {"SurroundingBlanks", "  two  blanks  "},
    {"EqualsSign", "="},
    {"SeveralEqualsSigns", "a=b=c"},
    {"Backslash", "\\"},
    {"EscapeLookalikes", "\\n \\x41 \\\\"},
    {"Newlines", "line1\nline2\n"},
    {"CarriageReturns", "cr\r\r\n"},
    {"TrailingCarriageReturn", "ends\r"},
    {"CommentLookalike", "#not a comment"},
    {"NulByte", std::string("a\0b", 3)},
    {"NonAscii", "ünïcødé ✓ 😀"},
    {"BrokenUtf8", "\xff\xfe\xc0\x80\xed\xa0\x80\xe2\x82"},
    {"EveryByte", EveryByte()},
    {"HundredKilobytes", LargeMixedText()},
};

class TextRoundTrip : public ::testing::TestWithParam<TextCase> {
 protected:
  TempFolder folder_;
};

// The writer is scoped so it is destroyed before the reader is built, which means the reader sees
// only what reached the file. The same text is also saved as a key, so a key made of it must be
// found again.
TEST_P(TextRoundTrip, ComesBackByteForByteAsValueAndAsKey) {
  const std::string& text = GetParam().text;
  {
    FileSettingsStore writer(folder_.Path());
    writer.SaveSetting(kApp, kSection, "Value", text);
    writer.SaveSetting(kApp, kSection, text, "as key");
    EXPECT_EQ(writer.GetSetting(kApp, kSection, "Value", "default"), text);
  }
  FileSettingsStore reader(folder_.Path());
  EXPECT_EQ(reader.GetSetting(kApp, kSection, "Value", "default"), text);
  EXPECT_EQ(reader.GetSetting(kApp, kSection, text, "default"), "as key");
}

// Uses the case name as the test suffix in place of the raw text.
INSTANTIATE_TEST_SUITE_P(Texts, TextRoundTrip, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

class FileSettingsStoreTest : public ::testing::Test {
 protected:
  // Where kApp and kSection land: the application names a folder and the section names the file.
  std::filesystem::path SettingsFile() const { return folder_.Path() / "Quenvar" / "Tindrel.conf"; }

  TempFolder folder_;
  // Declared after folder_, because members are built in declaration order and the store needs the
  // folder's path.
  FileSettingsStore store_{folder_.Path()};
};

// An empty saved value is not a missing one: both the same store and a fresh one give "" rather
// than the default "0.3".
TEST_F(FileSettingsStoreTest, MissingKeyGivesTheDefaultAndEmptyKeyGivesEmptyText) {
  EXPECT_EQ(store_.GetSetting(kApp, kSection, "Text21", "0.3"), "0.3");
  store_.SaveSetting(kApp, kSection, "Text21", "");
  EXPECT_EQ(store_.GetSetting(kApp, kSection, "Text21", "0.3"), "");
  EXPECT_EQ(FileSettingsStore(folder_.Path()).GetSetting(kApp, kSection, "Text21", "0.3"), "");
}

TEST_F(FileSettingsStoreTest, LaterSaveReplacesTheValue) {
  store_.SaveSetting(kApp, kSection, "Text21", "1");
  store_.SaveSetting(kApp, kSection, "Text21", "1.5");
  EXPECT_EQ(FileSettingsStore(folder_.Path()).GetSetting(kApp, kSection, "Text21", ""), "1.5");
}

// Compares the file's inode before and after. A save that replaced the file would change the
// inode, so an unchanged inode shows that resaving the stored text, from this store or a fresh
// one, wrote nothing.
TEST_F(FileSettingsStoreTest, SavingTheStoredTextAgainLeavesTheFileAlone) {
  const auto inode = [this] {
    struct stat status {};
    EXPECT_EQ(::stat(SettingsFile().c_str(), &status), 0);
    return status.st_ino;
  };
  store_.SaveSetting(kApp, kSection, "Text21", "0.3");
  const auto written = inode();
  FileSettingsStore(folder_.Path()).SaveSetting(kApp, kSection, "Text21", "0.3");
  store_.SaveSetting(kApp, kSection, "Text21", "0.3");
  EXPECT_EQ(inode(), written);
  store_.SaveSetting(kApp, kSection, "Text21", "0.4");  // a real change is replaced
  EXPECT_NE(inode(), written);
}

// The file with a five-minute-old random suffix counts as abandoned and is gone once a fresh store
// has read the setting. The file written just now may still be in use and stays. ".old" does not
// follow the temporaries' naming and also stays. None of the half-lines "Text21=0." change the
// value read.
TEST_F(FileSettingsStoreTest, ClearsAwayTemporaryFilesThatAKilledWriteLeft) {
  namespace fs = std::filesystem;
  store_.SaveSetting(kApp, kSection, "Text21", "0.3");
  const fs::path folder = SettingsFile().parent_path();
  const auto leave = [&](const char* name, std::chrono::minutes age) {
    std::ofstream(folder / name) << "Text21=0.";
    // Backdates the file's modification time by age.
    fs::last_write_time(folder / name, fs::file_time_type::clock::now() - age);
  };
  leave(".Tindrel.conf.a1B2c3", std::chrono::minutes(5));  // left by a kill
  leave(".Tindrel.conf.d4E5f6", std::chrono::minutes(0));  // a write under way
  leave(".Tindrel.conf.old", std::chrono::minutes(5));     // not one of ours
  EXPECT_EQ(FileSettingsStore(folder_.Path()).GetSetting(kApp, kSection, "Text21", ""), "0.3");
  EXPECT_FALSE(fs::exists(folder / ".Tindrel.conf.a1B2c3"));
  EXPECT_TRUE(fs::exists(folder / ".Tindrel.conf.d4E5f6"));
  EXPECT_TRUE(fs::exists(folder / ".Tindrel.conf.old"));
}

// The second store must merge its save into the file rather than write only what it holds, so the
// third store sees both Check1 and Check2.
TEST_F(FileSettingsStoreTest, SecondStoreReadsAndKeepsWhatTheFirstWrote) {
  store_.SaveSetting(kApp, kSection, "Check1", "0");
  FileSettingsStore second(folder_.Path());
  EXPECT_EQ(second.GetSetting(kApp, kSection, "Check1", "1"), "0");
  second.SaveSetting(kApp, kSection, "Check2", "1");

  FileSettingsStore third(folder_.Path());
  EXPECT_EQ(third.GetSetting(kApp, kSection, "Check1", "1"), "0");
  EXPECT_EQ(third.GetSetting(kApp, kSection, "Check2", "0"), "1");
}

// Changing either the application or the section gives a separate file, and the same key keeps a
// separate value in each.
TEST_F(FileSettingsStoreTest, EachApplicationAndSectionHasItsOwnFile) {
  store_.SaveSetting(kApp, kSection, "Key", "main");
  store_.SaveSetting(kApp, "Other", "Key", "other section");
  store_.SaveSetting("Someone", kSection, "Key", "other application");

  EXPECT_TRUE(std::filesystem::is_regular_file(SettingsFile()));
  EXPECT_TRUE(std::filesystem::is_regular_file(folder_.Path() / "Quenvar" / "Other.conf"));
  EXPECT_TRUE(std::filesystem::is_regular_file(folder_.Path() / "Someone" / "Tindrel.conf"));
  FileSettingsStore reader(folder_.Path());
  EXPECT_EQ(reader.GetSetting(kApp, kSection, "Key", ""), "main");
  EXPECT_EQ(reader.GetSetting(kApp, "Other", "Key", ""), "other section");
  EXPECT_EQ(reader.GetSetting("Someone", kSection, "Key", ""), "other application");
}

// Three saves plus a "# " header give exactly four newlines. So the CR LF inside Text1's value
// must be escaped, and 0xff, 0x01, CR and 0x7f must not appear raw, while ü is kept as UTF-8. The
// file mode must be 0600.
TEST_F(FileSettingsStoreTest, FileIsPrivateUtf8TextWithOneLinePerKey) {
  store_.SaveSetting(kApp, kSection, "Check1", "1");
  store_.SaveSetting(kApp, kSection, "Text1", "ü\xff\x01\r\n\x7f");
  store_.SaveSetting(kApp, kSection, "a=b", "c");

  const std::string text = ReadBytes(SettingsFile());
  EXPECT_TRUE(text.starts_with("# "));
  EXPECT_NE(text.find("\nCheck1=1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("ü"), std::string::npos) << "UTF-8 is written as it is";
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << text;
  for (const char byte : std::string_view("\xff\x01\r\x7f", 4))
    EXPECT_EQ(text.find(byte), std::string::npos) << "raw byte " << int(byte) << " in " << text;

  struct stat status {};
  ASSERT_EQ(::stat(SettingsFile().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// Each of twenty real changes must remove its own temporary, leaving only the settings file in the
// folder.
TEST_F(FileSettingsStoreTest, WritesLeaveNoTemporaryFiles) {
  for (int i = 0; i < 20; ++i) store_.SaveSetting(kApp, kSection, "Text21", std::to_string(i));
  EXPECT_EQ(NamesIn(SettingsFile().parent_path()), std::set<std::string>{"Tindrel.conf"});
}

// Application and section names become a folder and a file name, so each must be one path
// component. Empty, ".", "..", a slash, an absolute path or an embedded NUL must throw on reads as
// well as saves, and must create nothing.
TEST_F(FileSettingsStoreTest, RefusesNamesThatAreNotOnePathComponent) {
  const std::string_view names[] = {"", ".", "..", "a/b", "/abs", std::string_view("a\0b", 3)};
  for (const std::string_view name : names) {
    EXPECT_THROW(store_.SaveSetting(name, kSection, "Key", "x"), std::invalid_argument) << name;
    EXPECT_THROW(store_.SaveSetting(kApp, name, "Key", "x"), std::invalid_argument) << name;
    EXPECT_THROW(store_.GetSetting(kApp, name, "Key", "x"), std::invalid_argument) << name;
  }
  EXPECT_TRUE(NamesIn(folder_.Path()).empty());
}

// nullopt means the variable is unset, which is not the same as setting it to "".
struct ConfigFolderCase {
  std::optional<std::string> xdgConfigHome;
  std::string expected;
};

// Only an absolute XDG_CONFIG_HOME is used. Unset, empty or relative values fall back to HOME plus
// "/.config".
TEST(DefaultConfigFolder, FollowsXdgConfigHomeOnlyWhenItIsAnAbsolutePath) {
  const ConfigFolderCase cases[] = {
      {"/x/cfg", "/x/cfg"},
      {std::nullopt, "/home/u/.config"},
      {"", "/home/u/.config"},
      {"relative/cfg", "/home/u/.config"},
  };
  const ScopedEnvironment home("HOME", "/home/u");
  for (const auto& c : cases) {
    // Holds this case's value only until the end of the loop pass, when the earlier value is
    // restored.
    const ScopedEnvironment xdg("XDG_CONFIG_HOME", c.xdgConfigHome);
    EXPECT_EQ(FileSettingsStore::DefaultConfigFolder(), c.expected)
        << "XDG_CONFIG_HOME=" << c.xdgConfigHome.value_or("(unset)");
  }
}

}  // namespace
}  // namespace tindrel
