/*
 * Rearm is the only place the QTimer starts or stops, and each tick calls the handler only if one
 * is set.
 */
#include "qt/timer1.h"

namespace tindrel {

Timer1::Timer1() {
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
}

void Timer1::SetInterval(int32_t milliseconds) {
  interval_ = milliseconds;
  Rearm();
}

void Timer1::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Rearm();
}

void Timer1::Rearm() {
  if (interval_ > 0 && enabled_)
    timer_.start(interval_);
  else
    timer_.stop();
}

void Timer1::Tick() {
  if (handler_) handler_();
}

}  // namespace tindrel
