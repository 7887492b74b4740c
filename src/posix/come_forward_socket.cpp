#include "posix/come_forward_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>

#include "posix/descriptor.h"

namespace tindrel {

namespace {

constexpr char kAnswer = '\n';

// A socket's address holds little more than 100 bytes; the folder is
// named through a descriptor of it, so its path may be of any length.
class SocketAddress {
 public:
  explicit SocketAddress(const std::filesystem::path& path)
      : folder_(::open(path.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {
    address_.sun_family = AF_UNIX;
    const std::string named =
        "/proc/self/fd/" + std::to_string(folder_.Get()) + "/" + path.filename().string();
    if (!folder_.IsOpen() || named.size() >= sizeof address_.sun_path) {
      if (folder_.IsOpen()) errno = ENAMETOOLONG;
      valid_ = false;
      return;
    }
    std::memcpy(address_.sun_path, named.c_str(), named.size() + 1);
  }
  bool Valid() const { return valid_; }
  const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&address_); }
  socklen_t Length() const { return sizeof address_; }
  const char* Path() const { return address_.sun_path; }

 private:
  Descriptor folder_;
  bool valid_ = true;
  sockaddr_un address_{};
};

bool PeerIsThisUser(int connection) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
         peer.uid == ::geteuid();
}

std::runtime_error CannotListen(const char* step) {
  return std::runtime_error(std::string("its local socket cannot be ") + step + " (" +
                            std::strerror(errno) + ")");
}

}  // namespace

ComeForwardListener::ComeForwardListener(std::filesystem::path path)
    : path_(std::move(path)),
      fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
  if (!fd_.IsOpen()) throw CannotListen("made");
  const SocketAddress address(path_);
  if (!address.Valid()) throw CannotListen("named");
  // Only the holder of the instance lock listens: what is at the path was
  // left by a copy that was killed.
  if ((::unlink(address.Path()) != 0 && errno != ENOENT) ||
      ::bind(fd_.Get(), address.Get(), address.Length()) != 0 ||
      ::listen(fd_.Get(), SOMAXCONN) != 0)
    throw CannotListen("opened");
}

ComeForwardListener::~ComeForwardListener() { RemoveFile(); }

void ComeForwardListener::RemoveFile() const noexcept { ::unlink(path_.c_str()); }

void ComeForwardListener::AnswerWaitingRequests(const std::function<void()>& comeForward) const {
  for (;;) {
    const tindrel::Descriptor request(::accept4(fd_.Get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!request.IsOpen()) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;  // none waiting any more
    }
    if (!PeerIsThisUser(request.Get())) continue;
    comeForward();
    // The answer is a courtesy: a start that left meanwhile needs none.
    (void)::send(request.Get(), &kAnswer, 1, MSG_NOSIGNAL);
  }
}

ComeForwardAnswer AskToComeForward(const std::filesystem::path& path,
                                   std::chrono::steady_clock::time_point deadline) {
  const Descriptor connection(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  const SocketAddress address(path);
  if (!connection.IsOpen() || !address.Valid() ||
      ::connect(connection.Get(), address.Get(), address.Length()) != 0)
    return ComeForwardAnswer::kNotListening;
  if (!PeerIsThisUser(connection.Get())) return ComeForwardAnswer::kSilent;
  // Being taken into the queue is not an answer: a stopped copy's kernel
  // takes requests too. Only the copy itself answers.
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd readable{connection.Get(), POLLIN, 0};
    const int ready = ::poll(&readable, 1, static_cast<int>(std::max<long long>(0, left.count())));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return ComeForwardAnswer::kSilent;
    char answer = 0;
    return ::recv(connection.Get(), &answer, 1, 0) == 1 ? ComeForwardAnswer::kCameForward
                                                        : ComeForwardAnswer::kNotListening;
  }
}

}  // namespace tindrel
