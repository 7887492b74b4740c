/*
 * Writes files so that a crash leaves either the old or the new content, and reads whole files
 * within a size bound without blocking. ReplaceFileDurably writes a mkostemp file named after
 * TemporaryPrefix beside the target, syncs it, renames it over the target and syncs the folder.
 * Until the rename, a TemporaryFile unlinks it on any exit. RemoveLeftoverTemporaryFiles matches
 * those same names.
 */
#include "posix/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>

#include "common/runtime_error.h"
#include "common/utf8.h"
#include "posix/descriptor.h"

namespace tindrel {

namespace {

[[noreturn]] void ThrowErrno() { throw std::system_error(errno, std::generic_category()); }

// The descriptor open() or the like gave, or the errno of its failure.
Descriptor Opened(int fd) {
  if (fd < 0) ThrowErrno();
  return Descriptor(fd);
}

// Unlinks the temporary file unless it has been renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  void RenameTo(const std::filesystem::path& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) ThrowErrno();
    path_.clear();
  }

 private:
  std::string path_;
};

// A rename changes the folder, so the folder itself is synced for the rename to reach the disk; a
// failed close is reported too.
void SyncFolder(const std::filesystem::path& folder) {
  Descriptor fd = Opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (::fsync(fd.Get()) != 0 || !fd.Close()) ThrowErrno();
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  // A bare name such as "a.txt" has an empty parent, so its folder is "."; an empty path could be
  // neither opened nor created.
  return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}

// ".<name>." followed by the six characters mkostemp puts in.
std::string TemporaryPrefix(const std::filesystem::path& file) {
  return "." + file.filename().string() + ".";
}
// For "settings.ini" a temporary is ".settings.ini.Ab12Cd": the 14-character prefix plus these 6.
constexpr size_t kTemporarySuffixLength = 6;

}  // namespace

void CreateFolders(const std::filesystem::path& folder) {
  std::filesystem::path prefix;
  // For "/a/b" the prefixes are "/", "/a" and "/a/b"; each one that exists is left alone, so only
  // missing folders are made.
  for (const auto& part : folder) {
    prefix /= part;
    struct stat status {};
    if (::stat(prefix.c_str(), &status) == 0) {
      if (!S_ISDIR(status.st_mode)) throw std::system_error(ENOTDIR, std::generic_category());
      continue;
    }
    if (errno != ENOENT) ThrowErrno();
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) ThrowErrno();
  }
}

bool ReplaceFileDurably(const std::filesystem::path& file, std::string_view content, mode_t mode,
                        std::optional<FileOwner> owner, const std::function<bool()>& stillCurrent) {
  const auto folder = FolderOf(file);
  CreateFolders(folder);
  std::string pattern = (folder / (TemporaryPrefix(file) + "XXXXXX")).string();
  // mkostemp fills in the Xs of pattern in place, so pattern holds the real name before
  // TemporaryFile takes it; if it fails, there is nothing yet to unlink.
  Descriptor fd = Opened(::mkostemp(pattern.data(), O_CLOEXEC));
  TemporaryFile temporary(pattern);
  if (owner && (owner->user != ::geteuid() || owner->group != ::getegid()) &&
      ::fchown(fd.Get(), owner->user, owner->group) != 0) {
    // Only root may give a file away: anyone else's stays theirs, as any
    // new file of theirs is.
  }
  // fchmod is not limited by the umask, so the file gets exactly these bits.
  if (::fchmod(fd.Get(), mode) != 0) ThrowErrno();
  // close() can report a failed delayed write, so it is checked too.
  if (!WriteAll(fd.Get(), content.data(), content.size()) || ::fsync(fd.Get()) != 0 || !fd.Close())
    ThrowErrno();
  // On false, TemporaryFile's destructor unlinks the written file and the target is untouched.
  if (stillCurrent && !stillCurrent()) return false;
  temporary.RenameTo(file);
  SyncFolder(folder);
  return true;
}

void RemoveLeftoverTemporaryFiles(const std::filesystem::path& file,
                                  std::filesystem::file_time_type::duration minAge) {
  const std::string prefix = TemporaryPrefix(file);
  const auto now = std::filesystem::file_time_type::clock::now();
  std::error_code error;
  // A folder that cannot be listed yields an end iterator through error, so nothing is removed or
  // thrown.
  for (const auto& entry : std::filesystem::directory_iterator(FolderOf(file), error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() != prefix.size() + kTemporarySuffixLength || name.rfind(prefix, 0) != 0)
      continue;
    std::error_code ignored;
    if (!entry.is_regular_file(ignored) || now - entry.last_write_time(ignored) < minAge) continue;
    std::filesystem::remove(entry.path(), ignored);
  }
}

std::string ReadWholeFile(const std::filesystem::path& file, struct stat& status, size_t maxBytes) {
  // O_NONBLOCK lets a FIFO open without waiting for a writer; the file's kind is then checked on
  // this descriptor, so it cannot change before the read.
  const Descriptor fd = Opened(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (::fstat(fd.Get(), &status) != 0) ThrowErrno();
  if (S_ISDIR(status.st_mode)) throw std::system_error(EISDIR, std::generic_category());
  if (!S_ISREG(status.st_mode)) throw FileRefused(file.string() + " is not a regular file");
  const auto tooLarge = [&] {
    return FileRefused(file.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
  };
  // With maxBytes at kMostLookFileBytes, 4 << 20 = 4194304, a 4194305-byte file is refused before
  // anything is read.
  if (static_cast<uintmax_t>(status.st_size) > maxBytes) throw tooLarge();
  std::string content;
  // Room for the whole file at once: growing by doubling could hold twice
  // its size.
  content.reserve(static_cast<size_t>(status.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ThrowErrno();
    if (got == 0) return content;
    // A file that grows while it is read is held to the same bound.
    if (content.size() + static_cast<size_t>(got) > maxBytes) throw tooLarge();
    content.append(buffer, static_cast<size_t>(got));
  }
}

std::string ReadRegularFile(const std::filesystem::path& file, size_t maxBytes,
                            std::string_view what) {
  const std::string cannot = "Cannot read the " + std::string(what);
  // FileRefused's text already names the file, but a system error gives only the reason, so its
  // path is added, as in "Cannot read the cursor file /x.cur: No such file or directory".
  try {
    struct stat status {};
    return ReadWholeFile(file, status, maxBytes);
  } catch (const FileRefused& refused) {
    throw RuntimeError(cannot + ": " + refused.what());
  } catch (const std::system_error& failure) {
    throw RuntimeError(cannot + " " + Utf8FromPath(file) + ": " + failure.code().message());
  }
}

}  // namespace tindrel
