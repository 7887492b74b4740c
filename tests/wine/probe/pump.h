#pragma once

#include <functional>

namespace tindrel::probe {

// Dispatches this thread's messages until the condition holds or the
// seconds are over; returns the condition's last value.
bool PumpUntil(const std::function<bool()>& condition, double seconds);

}  // namespace tindrel::probe
