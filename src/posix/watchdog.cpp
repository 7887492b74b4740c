#include "posix/watchdog.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

#include "ports/keyboard.h"

namespace tindrel {

namespace {

// Each note goes as its length and its bytes; this length means "done".
constexpr uint32_t kDone = UINT32_MAX;

bool WriteAll(int descriptor, const void* data, size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    // A watchdog gone already is no reason to end by SIGPIPE.
    const ssize_t written = ::send(descriptor, bytes, size, MSG_NOSIGNAL);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool ReadAll(int descriptor, void* data, size_t size) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t read = ::read(descriptor, bytes, size);
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) return false;
    bytes += read;
    size -= static_cast<size_t>(read);
  }
  return true;
}

void KeepOnlyWhatTheWatchdogNeeds(int fromProgram) {
  setpgid(0, 0);
  const int nowhere = ::open("/dev/null", O_WRONLY);
  if (nowhere >= 0) {
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
  }
  // Descriptors above the pipe first, then those between standard error and it.
  close_range(static_cast<unsigned>(fromProgram) + 1, UINT_MAX, 0);
  if (fromProgram > STDERR_FILENO + 1) close_range(STDERR_FILENO + 1, static_cast<unsigned>(fromProgram) - 1, 0);
}

// Collects the notes until the program says it is done, or is gone.
[[noreturn]] void Watch(int fromProgram, const std::function<void(const std::string&)>& putBack) {
  KeepOnlyWhatTheWatchdogNeeds(fromProgram);
  std::string notes;
  uint32_t length = 0;
  while (ReadAll(fromProgram, &length, sizeof length)) {
    if (length == kDone) _exit(0);
    std::string note(length, '\0');
    if (!ReadAll(fromProgram, note.data(), length)) break;
    notes += note;
  }
  putBack(notes);
  _exit(0);
}

}  // namespace

Watchdog::Watchdog(std::function<void(const std::string& notes)> putBack) {
  int pipe[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipe) != 0) {
    throw KeyboardUnavailable(std::string("No watchdog could be started to put the lights back: ") +
                              std::strerror(errno) + ".");
  }
  watchdog_ = fork();
  if (watchdog_ == 0) {
    ::close(pipe[1]);
    Watch(pipe[0], putBack);
  }
  ::close(pipe[0]);
  if (watchdog_ < 0) {
    const int error = errno;
    ::close(pipe[1]);
    throw KeyboardUnavailable(std::string("No watchdog could be started to put the lights back: ") +
                              std::strerror(error) + ".");
  }
  toWatchdog_ = pipe[1];
}

Watchdog::~Watchdog() {
  Done();
  int status = 0;
  while (waitpid(watchdog_, &status, 0) < 0 && errno == EINTR) {
  }
}

void Watchdog::Note(std::string_view note) {
  const auto length = static_cast<uint32_t>(note.size());
  if (toWatchdog_ >= 0) {
    WriteAll(toWatchdog_, &length, sizeof length);
    WriteAll(toWatchdog_, note.data(), note.size());
  }
}

void Watchdog::Done() {
  if (toWatchdog_ < 0) return;
  WriteAll(toWatchdog_, &kDone, sizeof kDone);
  ::close(toWatchdog_);
  toWatchdog_ = -1;
}

}  // namespace tindrel
