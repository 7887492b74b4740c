#pragma once

#include <QAbstractNativeEventFilter>
#include <functional>

#include "keyboard_choice/keyboard_backend.h"

namespace tindrel {

// The X connection of Qt's xcb platform, lent to the keyboard: Qt reads its
// events, passes each one on and handles all but those only the keyboard
// needed. Made after the QApplication; on another platform there is no
// connection to lend. The listener is called only while Qt dispatches
// events, so whatever it refers to must live until the event loop has ended.
class QtXConnection final : public SharedXConnection, private QAbstractNativeEventFilter {
 public:
  QtXConnection() = default;
  ~QtXConnection() override;
  QtXConnection(const QtXConnection&) = delete;
  QtXConnection& operator=(const QtXConnection&) = delete;

  _XDisplay* Display() override;
  void ListenToEvents(std::function<bool(const void* xcbEvent)> listener) override;

 private:
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  std::function<bool(const void*)> listener_;
};

}  // namespace tindrel
