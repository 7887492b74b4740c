/*
 * Answers the application's questions about files and folders with Win32 calls. The attribute
 * checks take wide paths, while opening and listing go through the ANSI form of the path. Listed
 * names are converted from the ANSI code page to UTF-8. Listing throws RuntimeError with the
 * system's message for any failure other than a missing file or path, and FileSearch closes the
 * search handle on every way out.
 */
#include "win32/win32_file_system.h"

#include <windows.h>

#include "common/runtime_error.h"
#include "win32/ansi_path.h"
#include "win32/system_message.h"
#include "win32/utf16.h"

namespace tindrel {

namespace {

constexpr DWORD kNoBufferingSequentialScan = 0x28000000;

std::string AnsiToUtf8(const char* ansi) {
  // With -1 the returned length counts the terminator, which the wide string drops after the
  // conversion.
  const int length = MultiByteToWideChar(CP_ACP, 0, ansi, -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi, -1, wide.data(), length);
  wide.resize(wide.size() - 1);  // the terminator
  return Utf16ToUtf8(wide);
}

// Closes the search when the listing is over, also when it throws.
class FileSearch {
 public:
  explicit FileSearch(HANDLE handle) : handle_(handle) {}
  FileSearch(const FileSearch&) = delete;
  FileSearch& operator=(const FileSearch&) = delete;
  ~FileSearch() { FindClose(handle_); }
  HANDLE Handle() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

bool Win32FileSystem::PathExists(const std::filesystem::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  return GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) != 0;
}

bool Win32FileSystem::CanOpenFile(const std::filesystem::path& path) {
  // Access 0 asks for no read or write rights: this only tests that the file exists and can be
  // opened beside its current holders, and the handle is closed at once.
  const HANDLE file = CreateFileA(AnsiPath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, kNoBufferingSequentialScan, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

std::vector<std::string> Win32FileSystem::EnumerateFiles(const std::filesystem::path& folder,
                                                         std::string_view pattern) {
  std::string query = AnsiPath(folder);
  // A folder "C:\data" with pattern "*.txt" queries "C:\data\*.txt"; a trailing backslash is not
  // doubled.
  if (query.empty() || query.back() != '\\') query += '\\';
  query += pattern;
  WIN32_FIND_DATAA entry;
  const HANDLE first = FindFirstFileA(query.c_str(), &entry);
  if (first == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {};
    throw RuntimeError(SystemMessage(error));
  }
  const FileSearch search(first);
  std::vector<std::string> names;
  do {
    // Hidden and system files are listed with the ordinary ones; folders never.
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      names.push_back(AnsiToUtf8(entry.cFileName));
  } while (FindNextFileA(search.Handle(), &entry));
  // The loop ends when FindNextFileA fails, and only ERROR_NO_MORE_FILES is the normal end of a
  // listing.
  if (GetLastError() != ERROR_NO_MORE_FILES) throw RuntimeError(SystemMessage(GetLastError()));
  return names;
}

bool Win32FileSystem::IsFolder(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Win32FileSystem::IsOrdinaryFile(const std::filesystem::path& path) {
  // Unlike in EnumerateFiles, hidden and system files do not count here, nor do folders or missing
  // paths.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  constexpr DWORD kNotOrdinary =
      FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & kNotOrdinary);
}

}  // namespace tindrel
