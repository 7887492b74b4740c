#pragma once

#include <QTimer>
#include <cstdint>
#include <functional>

namespace tindrel {

// The window's blink timer. It ticks only with an interval above 0 and the
// enabled flag on, and late ticks do not pile up. The handler keeps ticks
// from nesting.
class Timer1 {
 public:
  Timer1();

  void SetHandler(std::function<void()> handler) { handler_ = std::move(handler); }

  int32_t Interval() const { return interval_; }
  bool Enabled() const { return enabled_; }
  // Either change starts the count of the interval afresh.
  void SetInterval(int32_t milliseconds);
  void SetEnabled(bool enabled);

 private:
  void Rearm();
  void Tick();

  QTimer timer_;
  std::function<void()> handler_;
  int32_t interval_ = 0;
  bool enabled_ = true;
};

}  // namespace tindrel
