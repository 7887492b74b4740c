#pragma once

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
  // After a round trip, so every event the server sent before has come.
  void PassEventsTo(X11Keyboard& keyboard);

 private:
  _XDisplay* display_;
};

}  // namespace tindrel::testing
