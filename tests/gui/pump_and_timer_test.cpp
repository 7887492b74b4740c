/*
 * Tests the Qt event pump, the Timer1 arming rules and the conversion of seconds to timer
 * milliseconds. PumpEvents is called with a time in seconds. The tests check that it sleeps rather
 * than spins when nothing is pending, wakes for the first event, and runs queued work even when
 * given zero.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <climits>
#include <ctime>
#include <gtest/gtest.h>

#include "qt/qt_event_pump.h"
#include "qt/timer1.h"

namespace tindrel {
namespace {

TEST(WholeMilliseconds, RoundsUpToAtLeastOne) {
  const std::pair<double, int> cases[] = {
      {0.0001, 1}, {0.001, 1}, {0.0011, 2}, {0.3, 300}, {1e12, INT_MAX}};
  for (const auto& [seconds, milliseconds] : cases)
    EXPECT_EQ(WholeMilliseconds(seconds), milliseconds) << seconds;
}

TEST(QtEventPump, WithNothingPendingSleepsForTheTimeWithoutSpinning) {
  QtEventPump pump;
  // Drains whatever is already pending, so the measurement covers only idle sleeping.
  pump.PumpEvents(0);
  QElapsedTimer elapsed;
  elapsed.start();
  const std::clock_t cpuBefore = std::clock();
  while (elapsed.elapsed() < 300) pump.PumpEvents(0.1);
  const double cpuSeconds = double(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
  // Spinning would burn about as much processor time as passed.
  EXPECT_LT(cpuSeconds, 0.1);
}

TEST(QtEventPump, SleepEndsWithTheFirstEvent) {
  QtEventPump pump;
  bool ran = false;
  QTimer::singleShot(20, [&] { ran = true; });
  QElapsedTimer elapsed;
  elapsed.start();
  while (!ran && elapsed.elapsed() < 5000) pump.PumpEvents(10);
  EXPECT_TRUE(ran);
  EXPECT_LT(elapsed.elapsed(), 5000);
}

TEST(QtEventPump, PendingEventRunsWithoutWaiting) {
  QtEventPump pump;
  bool ran = false;
  QMetaObject::invokeMethod(
      qApp, [&] { ran = true; }, Qt::QueuedConnection);
  // A zero wait still runs the queued call.
  pump.PumpEvents(0);
  EXPECT_TRUE(ran);
}

// Runs the events for the milliseconds.
void RunEvents(QtEventPump& pump, int milliseconds) {
  QElapsedTimer elapsed;
  elapsed.start();
  while (elapsed.elapsed() < milliseconds) pump.PumpEvents(0.005);
}

struct Arming {
  int32_t interval;
  bool enabled;
  bool ticks;
};

TEST(Timer1, TicksOnlyWithAnIntervalAndEnabled) {
  // A zero or negative interval never ticks, even when enabled, and a disabled timer with a valid
  // interval never ticks either.
  const Arming cases[] = {
      {0, true, false}, {10, false, false}, {10, true, true}, {-5, true, false}};
  QtEventPump pump;
  for (const auto& [interval, enabled, ticks] : cases) {
    Timer1 timer;
    int count = 0;
    timer.SetHandler([&] { ++count; });
    timer.SetInterval(interval);
    timer.SetEnabled(enabled);
    // Sixty milliseconds spans several 10 ms intervals, so a working timer ticks at least once.
    RunEvents(pump, 60);
    EXPECT_EQ(count > 0, ticks) << interval << " " << enabled;
  }
}

}  // namespace
}  // namespace tindrel
