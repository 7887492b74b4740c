#include "qt/close_on_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>

namespace tindrel {

namespace {

constexpr int kClosingSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The write end for the handler, the read end for the loop.
int signalPipe[2] = {-1, -1};

void OnClosingSignal(int) {
  const int savedErrno = errno;
  const char byte = 0;
  // A full pipe already holds a close request.
  [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
  errno = savedErrno;
}

bool StartedIgnoring(int signal) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

CloseOnSignals::CloseOnSignals(QWidget& window) : window_(window) {
  // Without the pipe the signals keep their default action: the program
  // ends as it would have, with nothing to tell on the way.
  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { CloseWindow(); });
  struct sigaction closing {};
  closing.sa_handler = OnClosingSignal;
  closing.sa_flags = SA_RESTART;
  sigemptyset(&closing.sa_mask);
  for (const int signal : kClosingSignals) {
    if (!StartedIgnoring(signal)) sigaction(signal, &closing, nullptr);
  }
}

CloseOnSignals::~CloseOnSignals() {
  if (notifier_ == nullptr) return;
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  for (const int signal : kClosingSignals) {
    if (!StartedIgnoring(signal)) sigaction(signal, &byDefault, nullptr);
  }
  ::close(signalPipe[0]);
  ::close(signalPipe[1]);
}

void CloseOnSignals::CloseWindow() {
  char bytes[16];
  while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
  }
  window_.close();
}

}  // namespace tindrel
