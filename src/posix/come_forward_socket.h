#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace tindrel {

// The local socket through which a later start asks the running copy to
// bring itself forward. It lives in the abstract namespace of local
// sockets: no file to leave behind or to find something else at, and no
// limit from the length of a folder's path. Each side deals only with
// processes of its own user.

// The running copy's end, listening under the name for as long as it lives.
class ComeForwardListener {
 public:
  // Throws std::runtime_error with a sentence for the user.
  explicit ComeForwardListener(const std::string& name);
  ComeForwardListener(const ComeForwardListener&) = delete;
  ComeForwardListener& operator=(const ComeForwardListener&) = delete;
  ~ComeForwardListener();

  // Becomes readable when a request waits.
  int Descriptor() const { return fd_; }

  // Takes each waiting request: calls `comeForward`, then answers it.
  void AnswerWaitingRequests(const std::function<void()>& comeForward) const;

 private:
  int fd_;
};

enum class ComeForwardAnswer {
  kCameForward,   // the running copy answered
  kNotListening,  // nobody listens under the name (yet, or any more)
  kSilent,        // someone took the request but gave no answer in time
};

// A later start's request, waiting for the answer until the deadline.
ComeForwardAnswer AskToComeForward(const std::string& name, std::chrono::steady_clock::time_point deadline);

}  // namespace tindrel
