// Checks of the Windows program's backends and window, run under Wine.
// Usage: wine_probe keyboard | settings | setting KEY | window | stop-and-close | end-session |
// contrast | accessibility |
//        unseen-field-hint | watch-caps SECONDS | ctrl-c COMMAND-LINE
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "checks.h"
#include "probe_checks.h"

int main(int argc, char** argv) {
  using namespace tindrel::probe;
  // Without DPI awareness Windows would scale the coordinates and metrics that the clicks depend
  // on.
  SetProcessDPIAware();
  // With no argument the mode is empty and falls through to the usage text.
  const std::string mode = argc > 1 ? argv[1] : "";
  // Modes that take an argument are tried first. Without their argument they fall through to the
  // usage text.
  if (mode == "setting" && argc > 2) {
    PrintSetting(argv[2]);
    return 0;
  }
  // The command's own result becomes the process exit code.
  if (mode == "ctrl-c" && argc > 2) return SendControlC(argv[2]);
  if (mode == "watch-caps" && argc > 2) {
    // std::atof gives 0 for text that is not a number.
    WatchCapsLock(std::atof(argv[2]));
    return 0;
  }
  if (mode == "keyboard") {
    RunKeyboardChecks();
  } else if (mode == "settings") {
    RunSettingsChecks();
  } else if (mode == "window") {
    RunWindowChecks();
  } else if (mode == "stop-and-close") {
    RunStopAndCloseChecks();
  } else if (mode == "end-session") {
    RunEndSessionChecks();
  } else if (mode == "contrast") {
    RunContrastChecks();
  } else if (mode == "accessibility") {
    RunAccessibilityChecks();
  } else if (mode == "unseen-field-hint") {
    RunUnseenFieldHintChecks();
  } else {
    std::fprintf(stderr,
                 "usage: wine_probe keyboard | settings | setting KEY | window | stop-and-close | "
                 "end-session | contrast | "
                 "accessibility | unseen-field-hint | watch-caps SECONDS\n");
    // Exit code 2 marks an unknown mode, apart from Summary's result.
    return 2;
  }
  // Summary's result becomes the exit code of the checks.
  return Summary();
}
