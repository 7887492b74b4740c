#include "posix/file_settings_store.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "posix/whole_file.h"

namespace tindrel {

namespace {

// Application and section become folder and file names: each must be one
// plain path component, or the store could write outside its folder.
std::string_view CheckName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
    throw std::invalid_argument("not a settings name: " + std::string(name));
  return name;
}

std::filesystem::path FindHomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr && *found->pw_dir != '\0')
    return found->pw_dir;
  throw std::runtime_error("cannot find the home folder: HOME is not set");
}

// A temporary file this old is no write under way but one a killed process
// left behind.
constexpr auto kLeftoverAge = std::chrono::minutes(1);

SettingsWriteError MakeWriteError(const std::filesystem::path& file, int error) {
  return SettingsWriteError("cannot write " + file.string() + ": " +
                            std::generic_category().message(error));
}

}  // namespace

FileSettingsStore::FileSettingsStore(std::filesystem::path configFolder)
    : configFolder_(std::move(configFolder)) {}

std::filesystem::path FileSettingsStore::DefaultConfigFolder() {
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  if (configHome != nullptr && std::filesystem::path(configHome).is_absolute()) return configHome;
  return FindHomeFolder() / ".config";
}

std::string FileSettingsStore::GetSetting(std::string_view application, std::string_view section,
                                          std::string_view key, std::string_view defaultText) {
  const SettingValues& values = LoadSectionFile(FilePath(application, section)).values;
  const auto found = values.find(key);
  return std::string(found == values.end() ? defaultText : std::string_view(found->second));
}

void FileSettingsStore::SaveSetting(std::string_view application, std::string_view section,
                                    std::string_view key, std::string_view text) {
  const auto file = FilePath(application, section);
  SectionFile& loaded = LoadSectionFile(file);
  if (loaded.readError != 0) throw MakeWriteError(file, loaded.readError);
  // The file already holds this text: rewriting it would only cost a sync.
  const auto stored = loaded.values.find(key);
  if (stored != loaded.values.end() && stored->second == text) return;
  // Changed in a copy, so that a failed write leaves the old value in place.
  SettingValues values = loaded.values;
  values.insert_or_assign(std::string(key), std::string(text));
  const std::string title = "Tindrel settings (" + std::string(application) + "/" +
                            std::string(section) + "): one key=value line per key, \\ starts an escape";
  try {
    ReplaceFileDurably(file, FormatSettingsText(title, values));
  } catch (const std::system_error& failure) {
    throw MakeWriteError(file, failure.code().value());
  }
  loaded.values = std::move(values);
}

std::filesystem::path FileSettingsStore::FilePath(std::string_view application,
                                                  std::string_view section) const {
  return configFolder_ / CheckName(application) /
         (std::string(CheckName(section)) + ".conf");
}

FileSettingsStore::SectionFile& FileSettingsStore::LoadSectionFile(const std::filesystem::path& file) {
  const auto known = files_.find(file);
  if (known != files_.end()) return known->second;
  RemoveLeftoverTemporaryFiles(file, kLeftoverAge);
  SectionFile loaded;
  try {
    loaded.values = ParseSettingsText(ReadWholeFile(file));
  } catch (const std::system_error& failure) {
    const int error = failure.code().value();
    if (error != ENOENT && error != ENOTDIR) loaded.readError = error;
  }
  return files_.emplace(file, std::move(loaded)).first->second;
}

}  // namespace tindrel
