#include "posix/come_forward_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <stdexcept>

namespace tindrel {

namespace {

constexpr char kAnswer = '\n';

struct AbstractAddress {
  sockaddr_un address{};
  socklen_t length = 0;
};

AbstractAddress AddressOf(const std::string& name) {
  AbstractAddress abstract;
  abstract.address.sun_family = AF_UNIX;
  // A leading zero byte puts the name in the abstract namespace.
  const std::size_t length = std::min(name.size(), sizeof abstract.address.sun_path - 1);
  std::memcpy(abstract.address.sun_path + 1, name.data(), length);
  abstract.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
  return abstract;
}

bool PeerIsThisUser(int connection) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

class OwnedDescriptor {
 public:
  explicit OwnedDescriptor(int fd) : fd_(fd) {}
  OwnedDescriptor(const OwnedDescriptor&) = delete;
  OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;
  ~OwnedDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

std::runtime_error CannotListen(const char* step) {
  return std::runtime_error(std::string("its local socket cannot be ") + step + " (" + std::strerror(errno) + ")");
}

}  // namespace

ComeForwardListener::ComeForwardListener(const std::string& name)
    : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
  if (fd_ < 0) throw CannotListen("made");
  const AbstractAddress abstract = AddressOf(name);
  if (::bind(fd_, reinterpret_cast<const sockaddr*>(&abstract.address), abstract.length) != 0 ||
      ::listen(fd_, SOMAXCONN) != 0) {
    const std::runtime_error error = CannotListen("opened");
    ::close(fd_);
    throw error;
  }
}

ComeForwardListener::~ComeForwardListener() { ::close(fd_); }

void ComeForwardListener::AnswerWaitingRequests(const std::function<void()>& comeForward) const {
  for (;;) {
    const OwnedDescriptor request(::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC));
    if (request.get() < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;  // none waiting any more
    }
    if (!PeerIsThisUser(request.get())) continue;
    comeForward();
    // The answer is a courtesy: a start that left meanwhile needs none.
    (void)::send(request.get(), &kAnswer, 1, MSG_NOSIGNAL);
  }
}

ComeForwardAnswer AskToComeForward(const std::string& name, std::chrono::steady_clock::time_point deadline) {
  const OwnedDescriptor connection(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  const AbstractAddress abstract = AddressOf(name);
  if (connection.get() < 0 ||
      ::connect(connection.get(), reinterpret_cast<const sockaddr*>(&abstract.address), abstract.length) != 0)
    return ComeForwardAnswer::kNotListening;
  if (!PeerIsThisUser(connection.get())) return ComeForwardAnswer::kSilent;
  // Being taken into the queue is not an answer: a stopped copy's kernel
  // takes requests too. Only the copy itself answers.
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd readable{connection.get(), POLLIN, 0};
    const int ready = ::poll(&readable, 1, static_cast<int>(std::max<long long>(0, left.count())));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return ComeForwardAnswer::kSilent;
    char answer = 0;
    return ::recv(connection.get(), &answer, 1, 0) == 1 ? ComeForwardAnswer::kCameForward
                                                         : ComeForwardAnswer::kNotListening;
  }
}

}  // namespace tindrel
