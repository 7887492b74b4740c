#pragma once

#include <functional>
#include <vector>

struct _XDisplay;

namespace tindrel {
class X11Keyboard;
}

namespace tindrel::testing {

// A connection of the test's own whose events XCB reads, as a toolkit's
// is: a keyboard borrows it, and PassEventsTo hands that keyboard the
// events that came.
class SharedDisplay {
 public:
  SharedDisplay();
  ~SharedDisplay();
  SharedDisplay(const SharedDisplay&) = delete;
  SharedDisplay& operator=(const SharedDisplay&) = delete;

  _XDisplay* Display() { return display_; }
  // A key event that came, and whether the keyboard claimed it as its own.
  struct KeyEvent {
    bool press;
    bool claimed;
    bool operator==(const KeyEvent&) const = default;
  };
  // After a round trip, so every event the server sent before has come.
  // Returns the key events among them. afterEach, where given, runs after
  // each event is passed.
  std::vector<KeyEvent> PassEventsTo(X11Keyboard& keyboard,
                                     const std::function<void()>& afterEach = {});
  // Requests of the owner's that ask nothing, as a toolkit makes
  // thousands of while it draws.
  void MakeRequests(int count);

 private:
  _XDisplay* display_;
};

}  // namespace tindrel::testing
