/*
 * Counts passed and failed checks over the probe run. Each failure is printed and flushed at once,
 * so it shows before any later output.
 */
#include "checks.h"

#include <cstdio>

namespace tindrel::probe {

namespace {
int passedCount = 0;
int failedCount = 0;
}  // namespace

void Check(bool passed, const std::string& what) {
  if (passed) {
    ++passedCount;
    return;
  }
  ++failedCount;
  std::printf("FAILED: %s\n", what.c_str());
  std::fflush(stdout);
}

int Summary() {
  std::printf("%d passed, %d failed\n", passedCount, failedCount);
  // A run with no checks at all also exits 1.
  return failedCount == 0 && passedCount > 0 ? 0 : 1;
}

}  // namespace tindrel::probe
