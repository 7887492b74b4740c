#pragma once

#include <QObject>
#include <QWidget>
#include <functional>

namespace tindrel {

// Reports the pointer moving over the widget itself, not over one of its
// children (a checkbox inside a frame is not the frame).
class MouseMoveFilter : public QObject {
 public:
  MouseMoveFilter(QWidget& watched, std::function<void()> onMove);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& watched_;
  std::function<void()> onMove_;
};

}  // namespace tindrel
