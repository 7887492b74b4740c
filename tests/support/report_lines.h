/*
 * Lists, for each trapped handler, its steps and the line number that an error report gives for
 * each. ReportLineOf finds a line by handler and exact step text. CycleReportLine builds
 * Timer1_Timer's step text from a lock and a CycleStep, then looks it up. LockName supplies the
 * lock's part of that text.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "window/report_lines.h"

namespace tindrel::testing {

// Every report line of the trapped handlers, written out as the user reads
// them in an error report. The report tests take their lines from here, so
// a line the program gets wrong fails them.
struct ReportLine {
  std::string_view handler;
  std::string_view step;
  // The number the report shows for this handler's step.
  int line;
};

// Numbers start at 100 in each handler and mostly rise by 2. For example, Timer1_Timer gives Caps
// Lock 100 to 110, Num Lock 112 to 122 and Scroll Lock 124 to 134. Step texts must match the
// lookups exactly, including case.
inline constexpr ReportLine kReportLines[] = {
    {"Form_Load", "apply the skin", 100},
    {"Form_Load", "cursor file test", 102},
    {"Form_Load", "load the cursor", 104},
    {"Form_Load", "sample inventory", 108},
    {"Form_Load", "caption, icon and title", 128},
    {"Form_Load", "load Check1", 130},
    {"Form_Load", "load Check2", 132},
    {"Form_Load", "load Check3", 134},
    {"Form_Load", "load Check4", 136},
    {"Form_Load", "load Text1", 138},
    {"Form_Load", "load Text2", 140},
    {"Form_Load", "load Text3", 142},
    {"Form_Load", "load Text13", 144},
    {"Form_Load", "load Text12", 146},
    {"Form_Load", "load Text11", 148},
    {"Form_Load", "load Text21", 150},
    {"Form_Load", "load Text22", 152},
    {"Form_Load", "load Text23", 154},

    {"Timer1_Timer", "Caps Lock ticked test", 100},
    {"Timer1_Timer", "Caps Lock count down", 102},
    {"Timer1_Timer", "Caps Lock due test", 104},
    {"Timer1_Timer", "Caps Lock toggle", 106},
    {"Timer1_Timer", "Caps Lock reload", 108},
    {"Timer1_Timer", "Caps Lock pause", 110},
    {"Timer1_Timer", "Num Lock ticked test", 112},
    {"Timer1_Timer", "Num Lock count down", 114},
    {"Timer1_Timer", "Num Lock due test", 116},
    {"Timer1_Timer", "Num Lock toggle", 118},
    {"Timer1_Timer", "Num Lock reload", 120},
    {"Timer1_Timer", "Num Lock pause", 122},
    {"Timer1_Timer", "Scroll Lock ticked test", 124},
    {"Timer1_Timer", "Scroll Lock count down", 126},
    {"Timer1_Timer", "Scroll Lock due test", 128},
    {"Timer1_Timer", "Scroll Lock toggle", 130},
    {"Timer1_Timer", "Scroll Lock reload", 132},
    {"Timer1_Timer", "Scroll Lock pause", 134},

    {"PushButton2_Click", "caption test", 100},
    {"PushButton2_Click", "Stop caption", 102},
    {"PushButton2_Click", "Caps Lock record", 106},
    {"PushButton2_Click", "Num Lock record", 108},
    {"PushButton2_Click", "Scroll Lock record", 110},
    {"PushButton2_Click", "Caps Lock countdown", 112},
    {"PushButton2_Click", "Num Lock countdown", 114},
    {"PushButton2_Click", "Scroll Lock countdown", 116},
    {"PushButton2_Click", "timer interval", 118},
    {"PushButton2_Click", "timer on", 120},
    {"PushButton2_Click", "timer interval zero", 122},
    {"PushButton2_Click", "timer off", 124},
    {"PushButton2_Click", "return option test", 126},
    {"PushButton2_Click", "Caps Lock restore gap", 128},
    {"PushButton2_Click", "Caps Lock restore", 130},
    {"PushButton2_Click", "Num Lock restore gap", 132},
    {"PushButton2_Click", "Num Lock restore", 134},
    {"PushButton2_Click", "Scroll Lock restore gap", 136},
    {"PushButton2_Click", "Scroll Lock restore", 138},
    {"PushButton2_Click", "Start caption", 140},

    {"PushButton1_Click", "help box", 100},
};

// The line of the handler's step; a step the table lacks is a fault of the test.
inline int ReportLineOf(std::string_view handler, std::string_view step) {
  // A linear scan that returns the first entry whose handler and step both match.
  for (const ReportLine& entry : kReportLines)
    if (entry.handler == handler && entry.step == step) return entry.line;
  throw std::invalid_argument("no report line for " + std::string(handler) + ", " +
                              std::string(step));
}

// Its texts are the prefixes of Timer1_Timer's step names in the table.
inline std::string LockName(Lock lock) {
  switch (lock) {
    case Lock::Caps: return "Caps Lock";
    case Lock::Num: return "Num Lock";
    case Lock::Scroll: return "Scroll Lock";
  }
  // Reached only for a value that none of the cases name.
  throw std::invalid_argument("unknown lock");
}

// Timer1_Timer's line for one lock's step of the cycle.
inline int CycleReportLine(Lock lock, CycleStep step) {
  // An immediately invoked lambda, so the word can be bound to a const view. The word must equal
  // the table's step text after the lock's name.
  const auto stepName = [&]() -> std::string_view {
    switch (step) {
      case CycleStep::kTickedTest: return "ticked test";
      case CycleStep::kCountDown: return "count down";
      case CycleStep::kDueTest: return "due test";
      case CycleStep::kToggle: return "toggle";
      case CycleStep::kReload: return "reload";
      case CycleStep::kPause: return "pause";
    }
    throw std::invalid_argument("unknown step");
  }();
  // For example, (Lock::Num, kDueTest) gives "Num Lock due test", which is 116, and (Lock::Caps,
  // kReload) gives 108.
  return ReportLineOf("Timer1_Timer", LockName(lock) + " " + std::string(stepName));
}

}  // namespace tindrel::testing
