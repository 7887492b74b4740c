#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

#include "posix/descriptor.h"

namespace tindrel {

// The local socket through which a later start asks the running copy to
// bring itself forward. It is a socket file, to be put in a folder where
// only this user may make files, so that no other user can take its name
// first; the folder's path may be longer than a socket's address holds.
// Each side deals only with processes of its own user.

// The running copy's end, listening at the path for as long as it lives.
// Whatever a copy that was killed left at the path is replaced.
class ComeForwardListener {
 public:
  // Throws std::runtime_error with a sentence for the user.
  explicit ComeForwardListener(std::filesystem::path path);
  ComeForwardListener(const ComeForwardListener&) = delete;
  ComeForwardListener& operator=(const ComeForwardListener&) = delete;
  ~ComeForwardListener();  // removes the socket file

  // Removes the socket file now, for an end that skips destructors.
  void RemoveFile() const noexcept;

  // Becomes readable when a request waits.
  int Descriptor() const { return fd_.Get(); }

  // Takes each waiting request: calls `comeForward`, then answers it.
  void AnswerWaitingRequests(const std::function<void()>& comeForward) const;

 private:
  std::filesystem::path path_;
  tindrel::Descriptor fd_;
};

enum class ComeForwardAnswer {
  kCameForward,   // the running copy answered
  kNotListening,  // nobody listens under the name (yet, or any more)
  kSilent,        // someone took the request but gave no answer in time
};

// A later start's request, waiting for the answer until the deadline.
ComeForwardAnswer AskToComeForward(const std::filesystem::path& path,
                                   std::chrono::steady_clock::time_point deadline);

}  // namespace tindrel
