/*
 * Starts a forked watchdog process tied to this one by a Unix socket pair. Each Note goes over the
 * socket as a 32-bit length and then its bytes, and the watchdog appends every note to one string.
 * When the program sends kDone, the watchdog exits without doing anything. When the socket ends or
 * fails first, because the program is gone, it runs putBack on everything it gathered. The
 * destructor sends kDone and then reaps the child.
 */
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
#include "posix/descriptor.h"

namespace tindrel {

namespace {

// Each note goes as its length and its bytes; this length means "done".
constexpr uint32_t kDone = UINT32_MAX;

void KeepOnlyWhatTheWatchdogNeeds(int fromProgram) {
  setpgid(0, 0);
  const int nowhere = ::open("/dev/null", O_WRONLY);
  if (nowhere >= 0) {
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
  }
  // Descriptors above the pipe first, then those between standard error and it.
  close_range(static_cast<unsigned>(fromProgram) + 1, UINT_MAX, 0);
  // With the pipe at 5, the first call closes 6 and up and this one closes 3 to 4; with the pipe
  // at 3 there is nothing between, so this call is skipped.
  if (fromProgram > STDERR_FILENO + 1)
    close_range(STDERR_FILENO + 1, static_cast<unsigned>(fromProgram) - 1, 0);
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

KeyboardUnavailable NotStarted(int error) {
  return KeyboardUnavailable(std::string("No watchdog could be started to put the lights back: ") +
                             std::strerror(error) + ".");
}

}  // namespace

Watchdog::Watchdog(std::function<void(const std::string& notes)> putBack) {
  int pipe[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipe) != 0) throw NotStarted(errno);
  Descriptor fromProgram(pipe[0]);
  toWatchdog_.Reset(pipe[1]);
  watchdog_ = fork();
  if (watchdog_ == 0) {
    toWatchdog_.Reset();
    Watch(fromProgram.Get(), putBack);
  }
  // Saved before the close below, which may change errno.
  const int error = errno;
  fromProgram.Reset();
  if (watchdog_ < 0) throw NotStarted(error);
}

Watchdog::~Watchdog() {
  Done();
  int status = 0;
  // A wait that a signal interrupts is started again.
  while (waitpid(watchdog_, &status, 0) < 0 && errno == EINTR) {
  }
}

void Watchdog::Note(std::string_view note) {
  const auto length = static_cast<uint32_t>(note.size());
  if (toWatchdog_.IsOpen()) {
    WriteAll(toWatchdog_.Get(), &length, sizeof length);
    WriteAll(toWatchdog_.Get(), note.data(), note.size());
  }
}

void Watchdog::Done() {
  if (!toWatchdog_.IsOpen()) return;
  WriteAll(toWatchdog_.Get(), &kDone, sizeof kDone);
  toWatchdog_.Reset();
}

}  // namespace tindrel
