#include "posix/come_forward_socket.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "temp_folder.h"

namespace tindrel {
namespace {

constexpr uid_t kNobody = 65534;

// A request from a process of this user, or of another user who could
// reach the socket (here in a folder open to all): only the first brings
// the window forward and is answered.
TEST(ComeForwardSocket, OnlyARequestOfThisUserIsAnswered) {
  if (::geteuid() != 0) GTEST_SKIP() << "starting a process as another user takes root";
  testing::TempFolder folder;
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
  const auto path = folder.Path() / "come-forward.socket";
  const ComeForwardListener listener(path);
  ASSERT_EQ(::chmod(path.c_str(), 0777), 0);
  for (const bool otherUser : {false, true}) {
    SCOPED_TRACE(otherUser ? "another user" : "this user");
    const pid_t asker = ::fork();
    if (asker == 0) {
      if (otherUser &&
          (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
        ::_exit(100);
      const auto answer =
          AskToComeForward(path, std::chrono::steady_clock::now() + std::chrono::seconds(2));
      ::_exit(static_cast<int>(answer));
    }
    int cameForward = 0;
    int status = 0;
    while (::waitpid(asker, &status, WNOHANG) == 0) {
      pollfd readable{listener.Descriptor(), POLLIN, 0};
      if (::poll(&readable, 1, 20) > 0) listener.AnswerWaitingRequests([&] { ++cameForward; });
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(cameForward, otherUser ? 0 : 1);
    EXPECT_EQ(WEXITSTATUS(status) == static_cast<int>(ComeForwardAnswer::kCameForward), !otherUser)
        << WEXITSTATUS(status);
  }
}

}  // namespace
}  // namespace tindrel
