/*
 * Provokes a failure at each step of the window's handlers and checks that the first Application
 * Error box names the handler and line given in the table. Helpers bring a fresh app to a known
 * state (Loaded, Started or Toggled). Each case then arms one failure on the fake form, keyboard,
 * files, event pump or message box and calls the handler. FirstReport pulls the place out of the
 * box text with a regular expression.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <regex>
#include <string>

#include "app_fixture.h"
#include "common/runtime_error.h"

namespace tindrel {
namespace {

using testing::AppFixture;
using testing::FakeForm;
using testing::FakeKeyboard;

// Where an error report says the failure was: the handler and the line.
struct ReportedAt {
  std::string handler;
  int line;
  // The defaulted equality lets EXPECT_EQ compare an optional report with the expected place.
  bool operator==(const ReportedAt&) const = default;
};

// GoogleTest uses this to print a mismatch as "handler at line n".
void PrintTo(const ReportedAt& at, std::ostream* out) {
  *out << at.handler << " at line " << at.line;
}

// The place the first error report names, as the user reads it in the box.
std::optional<ReportedAt> FirstReport(const AppFixture& app) {
  // The place must follow a CRLF and end with two CRs; the handler is word characters and the line
  // is digits. The static regex is built only once.
  static const std::regex place(R"(\r\nin Vostrel2021/08/31\.Form1\.(\w+) at line (\d+)\r\r)");
  for (const auto& box : app.boxes.shown) {
    std::smatch match;
    // Only boxes captioned Application Error count, and the first matching box wins.
    if (box.caption == "Application Error" && std::regex_search(box.text, match, place))
      return ReportedAt{match[1], std::stoi(match[2])};
  }
  // With no report, the comparison against the expected place fails.
  return std::nullopt;
}

// The program after its start, every lock ticked to blink at once and
// pause 0.3 s, the return option ticked; no box shown.
void Loaded(AppFixture& app) {
  app.app.Form_Load();
  for (const char* box : {"Check1", "Check2", "Check3", "Check4"}) app.form.values[box] = 1;
  for (const char* field : {"Text1", "Text2", "Text3"}) app.form.texts[field] = ".001";
  for (const char* field : {"Text21", "Text22", "Text23"}) app.form.texts[field] = "0.3";
  // Clearing the boxes leaves only those produced by the step being provoked.
  app.boxes.shown.clear();
}

void Started(AppFixture& app) {
  Loaded(app);
  app.app.PushButton2_Click();
  // A fatal assertion inside a void helper returns only from the helper, and the calling case goes
  // on.
  ASSERT_TRUE(app.form.TimerArmed());
}

// Started, and one tick has toggled every lock: Stop has each to put back.
void Toggled(AppFixture& app) {
  Started(app);
  // One direct timer call; the assertion below confirms it pressed each lock exactly once.
  app.app.Timer1_Timer();
  for (Lock lock : {Lock::Caps, Lock::Num, Lock::Scroll}) ASSERT_EQ(app.keyboard.Presses(lock), 1);
}

// The lambda captures the views by value, and they refer to the string literals passed in kSteps.
std::function<void(AppFixture&)> FailingFormLoad(std::string_view call, std::string_view control) {
  return [=](AppFixture& app) {
    app.form.FailOn(call, control);
    app.app.Form_Load();
  };
}

std::function<void(AppFixture&)> FailingStart(std::string_view call, std::string_view control) {
  return [=](AppFixture& app) {
    Loaded(app);
    app.form.FailOn(call, control);
    app.app.PushButton2_Click();
  };
}

// After Started, the second click on PushButton2 is the Stop.
std::function<void(AppFixture&)> FailingStop(std::string_view call, std::string_view control) {
  return [=](AppFixture& app) {
    Started(app);
    app.form.FailOn(call, control);
    app.app.PushButton2_Click();
  };
}

std::function<void(AppFixture&)> FailingTick(std::string_view call, std::string_view control) {
  return [=](AppFixture& app) {
    Started(app);
    app.form.FailOn(call, control);
    app.app.Timer1_Timer();
  };
}

std::function<void(AppFixture&)> RecordFails(Lock failing) {
  return [=](AppFixture& app) {
    Loaded(app);
    // Reading one lock's state during Start throws, which is that lock's record step.
    app.keyboard.onIsOn = [=](Lock lock) {
      if (lock == failing) throw Overflow();
    };
    app.app.PushButton2_Click();
  };
}

// The lock's key cannot be sent.
void KeyFails(AppFixture& app, Lock failing) {
  // Sending fails only for the chosen lock's key, so the other locks' keys still go out.
  app.keyboard.onSend = [=](const FakeKeyboard::KeyEvent& key) {
    if (key.lock == failing) throw Overflow();
  };
}

std::function<void(AppFixture&)> ToggleFails(Lock lock) {
  return [=](AppFixture& app) {
    Started(app);
    KeyFails(app, lock);
    app.app.Timer1_Timer();
  };
}

std::function<void(AppFixture&)> PutBackFails(Lock lock) {
  return [=](AppFixture& app) {
    // Starting from Toggled means Stop has every lock to put back, so the failing key is met
    // during the restore.
    Toggled(app);
    KeyFails(app, lock);
    app.app.PushButton2_Click();
  };
}

// The wait of the gap before the lock is put back fails: an event it runs
// throws, in the middle of that lock's gap of 0.1 s.
std::function<void(AppFixture&)> RestoreGapFails(int gapsBefore) {
  return [=](AppFixture& app) {
    Toggled(app);
    // Gaps are 0.1 s per lock, counted from now. With gapsBefore 1, the throw lands at now plus
    // 0.15 s, the middle of the second lock's gap.
    app.pump.At(app.clock.Elapsed() + 0.1 * gapsBefore + 0.05, [] { throw Overflow(); });
    app.app.PushButton2_Click();
  };
}

// An interval whose count of ticks is the least number a count holds: the
// count down overflows.
std::function<void(AppFixture&)> CountDownOverflows(std::string_view intervalField) {
  return [=](AppFixture& app) {
    Loaded(app);
    // -21474836.48 times 100 rounds to -2147483648, the smallest int32, so the value fits when
    // Start reads it. The first timer call's count down then overflows.
    app.form.texts[std::string(intervalField)] = "-21474836.48";
    app.app.PushButton2_Click();
    app.app.Timer1_Timer();
  };
}

// A named step, the script that makes it fail, and the place its report must name.
struct StepCase {
  const char* step;
  std::function<void(AppFixture&)> provoke;
  ReportedAt expected;
};

// Each step the user can see fail, and the line its report names. Two steps
// have no line here: Form_Load's cursor file test and each lock's due test
// in Timer1_Timer ask only whether a file exists and whether a count is
// down, neither of which can fail.
const StepCase kSteps[] = {
    {"apply the skin",
     [](AppFixture& app) {
       // The skin file exists, so the skin step runs, and its SetBackColor on Form1 is made to
       // fail.
       app.files.Add("/opt/tindrel/x/o.cjs");
       FailingFormLoad("SetBackColor", "Form1")(app);
     },
     {"Form_Load", 100}},
    {"load the cursor",
     [](AppFixture& app) {
       // The cursor file exists, so the load reaches LoadCustomPointer, which fails.
       app.files.Add("/opt/tindrel/HAND-M.CUR");
       FailingFormLoad("LoadCustomPointer", FakeForm::kWindow)(app);
     },
     {"Form_Load", 104}},
    {"sample inventory",
     [](AppFixture& app) {
       // Listing the files fails, and the inventory step reports it.
       app.files.enumerationFails = true;
       app.app.Form_Load();
     },
     {"Form_Load", 108}},
    {"caption", FailingFormLoad("SetCaption", "Form1"), {"Form_Load", 128}},
    {"icon", FailingFormLoad("SetProgramIcon", FakeForm::kWindow), {"Form_Load", 128}},
    {"load Check1", FailingFormLoad("SetValue", "Check1"), {"Form_Load", 130}},
    {"load Check2", FailingFormLoad("SetValue", "Check2"), {"Form_Load", 132}},
    {"load Check3", FailingFormLoad("SetValue", "Check3"), {"Form_Load", 134}},
    {"load Check4", FailingFormLoad("SetValue", "Check4"), {"Form_Load", 136}},
    {"load Text1", FailingFormLoad("SetText", "Text1"), {"Form_Load", 138}},
    {"load Text2", FailingFormLoad("SetText", "Text2"), {"Form_Load", 140}},
    {"load Text3", FailingFormLoad("SetText", "Text3"), {"Form_Load", 142}},
    {"load Text13", FailingFormLoad("SetText", "Text13"), {"Form_Load", 144}},
    {"load Text12", FailingFormLoad("SetText", "Text12"), {"Form_Load", 146}},
    {"load Text11", FailingFormLoad("SetText", "Text11"), {"Form_Load", 148}},
    {"load Text21", FailingFormLoad("SetText", "Text21"), {"Form_Load", 150}},
    {"load Text22", FailingFormLoad("SetText", "Text22"), {"Form_Load", 152}},
    {"load Text23", FailingFormLoad("SetText", "Text23"), {"Form_Load", 154}},

    {"Caps Lock ticked test", FailingTick("Value", "Check1"), {"Timer1_Timer", 100}},
    {"Caps Lock count down", CountDownOverflows("Text1"), {"Timer1_Timer", 102}},
    {"Caps Lock toggle", ToggleFails(Lock::Caps), {"Timer1_Timer", 106}},
    {"Caps Lock reload", FailingTick("Text", "Text1"), {"Timer1_Timer", 108}},
    {"Caps Lock pause", FailingTick("Text", "Text21"), {"Timer1_Timer", 110}},
    {"Num Lock ticked test", FailingTick("Value", "Check2"), {"Timer1_Timer", 112}},
    {"Num Lock count down", CountDownOverflows("Text2"), {"Timer1_Timer", 114}},
    {"Num Lock toggle", ToggleFails(Lock::Num), {"Timer1_Timer", 118}},
    {"Num Lock reload", FailingTick("Text", "Text2"), {"Timer1_Timer", 120}},
    {"Num Lock pause", FailingTick("Text", "Text22"), {"Timer1_Timer", 122}},
    {"Scroll Lock ticked test", FailingTick("Value", "Check3"), {"Timer1_Timer", 124}},
    {"Scroll Lock count down", CountDownOverflows("Text3"), {"Timer1_Timer", 126}},
    {"Scroll Lock toggle", ToggleFails(Lock::Scroll), {"Timer1_Timer", 130}},
    {"Scroll Lock reload", FailingTick("Text", "Text3"), {"Timer1_Timer", 132}},
    {"Scroll Lock pause", FailingTick("Text", "Text23"), {"Timer1_Timer", 134}},

    {"caption test", FailingStart("Caption", "PushButton2"), {"PushButton2_Click", 100}},
    {"Stop caption", FailingStart("SetCaption", "PushButton2"), {"PushButton2_Click", 102}},
    {"Caps Lock record", RecordFails(Lock::Caps), {"PushButton2_Click", 106}},
    {"Num Lock record", RecordFails(Lock::Num), {"PushButton2_Click", 108}},
    {"Scroll Lock record", RecordFails(Lock::Scroll), {"PushButton2_Click", 110}},
    {"Caps Lock countdown", FailingStart("Text", "Text1"), {"PushButton2_Click", 112}},
    {"Num Lock countdown", FailingStart("Text", "Text2"), {"PushButton2_Click", 114}},
    {"Scroll Lock countdown", FailingStart("Text", "Text3"), {"PushButton2_Click", 116}},
    {"timer interval",
     FailingStart("SetTimerInterval", FakeForm::kTimer),
     {"PushButton2_Click", 118}},
    {"timer on", FailingStart("SetTimerEnabled", FakeForm::kTimer), {"PushButton2_Click", 120}},
    {"timer interval zero",
     FailingStop("SetTimerInterval", FakeForm::kTimer),
     {"PushButton2_Click", 122}},
    {"timer off", FailingStop("SetTimerEnabled", FakeForm::kTimer), {"PushButton2_Click", 124}},
    {"return option test", FailingStop("Value", "Check4"), {"PushButton2_Click", 126}},
    {"Caps Lock restore gap", RestoreGapFails(0), {"PushButton2_Click", 128}},
    {"Caps Lock restore", PutBackFails(Lock::Caps), {"PushButton2_Click", 130}},
    {"Num Lock restore gap", RestoreGapFails(1), {"PushButton2_Click", 132}},
    {"Num Lock restore", PutBackFails(Lock::Num), {"PushButton2_Click", 134}},
    {"Scroll Lock restore gap", RestoreGapFails(2), {"PushButton2_Click", 136}},
    {"Scroll Lock restore", PutBackFails(Lock::Scroll), {"PushButton2_Click", 138}},
    {"Start caption", FailingStop("SetCaption", "PushButton2"), {"PushButton2_Click", 140}},

    {"help box",
     [](AppFixture& app) {
       // Only the help box fails to show; the report that follows names PushButton1_Click's own
       // line.
       app.boxes.failNextShow = true;
       app.app.PushButton1_Click();
     },
     {"PushButton1_Click", 100}},
};

// Each step gets a new fixture, so a failure armed for one step cannot reach the next.
TEST(ReportLines, EachFailingStepIsReportedAtItsLine) {
  for (const StepCase& step : kSteps) {
    SCOPED_TRACE(step.step);
    AppFixture app;
    step.provoke(app);
    EXPECT_EQ(FirstReport(app), step.expected);
  }
}

}  // namespace
}  // namespace tindrel
