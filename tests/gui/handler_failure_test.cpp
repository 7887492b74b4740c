#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "fake_file_system.h"
#include "fake_skin_framework.h"
#include "live_window.h"
#include "memory_store.h"
#include "recording_boxes.h"

namespace tindrel::testing {
namespace {

void Click(QAbstractButton& button) {
  QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
}

TEST(HandlerFailure, AClickWhoseWriteThroughFailsIsOneBoxAndTheWindowGoesOn) {
  LiveWindow live;
  live.Start();
  auto& check2 = live.Control<QCheckBox>("Check2");
  live.store.unexpectedFailure = "the settings folder is gone";
  Click(check2);
  ASSERT_TRUE(WaitUntil([&] { return !live.boxCloser.closed.empty(); }));
  ASSERT_EQ(live.boxCloser.closed.size(), 1u);
  EXPECT_EQ(live.boxCloser.closed[0].text, "the settings folder is gone");
  EXPECT_EQ(live.boxCloser.closed[0].icon, QMessageBox::Warning);

  live.store.unexpectedFailure.reset();
  Click(check2);
  Click(check2);
  EXPECT_EQ(live.Stored("Check2"), "1");
  EXPECT_EQ(live.boxCloser.closed.size(), 1u);
}

// The real window and Timer1, with boxes that record what they show: the
// first tick's report cannot be shown, a failure the cycle does not expect.
TEST(HandlerFailure, ATickThatFailsLeavesTimer1TickingTheCycle) {
  FakeKeyboard keyboard;
  LocalClock clock;
  QtEventPump pump;
  QtForm form;
  FakeSkinFramework skin;
  RecordingBoxes boxes;
  MemoryStore store;
  FakeFileSystem files;
  Windows1252 codePage;
  Application application(Platform{keyboard, clock, pump, form, skin, boxes, store, files, codePage,
                                   ".", "/opt/tindrel", ""});
  form.Connect(application);
  application.Form_Load();
  form.SetText("Text21", "");  // each toggle of Caps Lock is reported at its pause
  boxes.shown.clear();
  boxes.failNextShow = true;
  form.Window().show();
  Click(form.Window().PushButton("PushButton2"));  // Start
  EXPECT_TRUE(WaitUntil([&] { return keyboard.Presses(Lock::Caps) >= 2; }));
  ASSERT_FALSE(boxes.shown.empty());
  EXPECT_EQ(boxes.shown[0].text, "the box could not be shown");
}

}  // namespace
}  // namespace tindrel::testing
