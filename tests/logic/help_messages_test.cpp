/*
 * Checks that the two help texts match byte for byte and that the help buttons show them without
 * side effects. The second test starts blinking and then clears the recorded boxes and store
 * writes. It then clicks PushButton1, PushButton3 and PushButton1 again, so any write or disarmed
 * timer seen afterwards could only come from showing help.
 */
#include "window/help_messages.h"

#include <gtest/gtest.h>

#include "app_fixture.h"

namespace tindrel {
namespace {

using testing::AppFixture;

TEST(HelpMessages, AreExactToTheByte) {
  // The whole text is compared, with its CRLF pairs, so any change to the shown wording has to be
  // made here as well.
  EXPECT_EQ(HelpMessage(),
            "If you want a fast blink use a pause of .001.\r\n\r\n"
            "If you want a slow blink use a pause of 3\r\n\r\n"
            "Questions? Please contact Team Quenvar at https://quenvar.net/contact");
  EXPECT_EQ(ReturnOptionMessage(),
            "If this is feature is CHECKED if caps lock was off it will go to off when you press "
            "the 'Stop' button for example.\r\n\r\n"
            "If this feature is UNCHECKED then the state will stay the same as what is was when "
            "you started you press the 'Stop' button.\r\n\r\n"
            "If this feature is UNCHECKED it is kind of like flipping a coin.");
}

TEST(HelpMessages, ShowUnderTheApplicationTitleWithoutTouchingAnything) {
  AppFixture fixture;
  fixture.app.Form_Load();
  fixture.app.PushButton2_Click();  // blinking
  // Clearing after Start leaves only what the three help clicks themselves produce.
  fixture.boxes.shown.clear();
  fixture.store.writes.clear();
  fixture.app.PushButton1_Click();
  fixture.app.PushButton3_Click();
  fixture.app.PushButton1_Click();
  ASSERT_EQ(fixture.boxes.shown.size(), 3u);
  EXPECT_EQ(fixture.boxes.shown[0].text, HelpMessage());
  EXPECT_EQ(fixture.boxes.shown[1].text, ReturnOptionMessage());
  EXPECT_EQ(fixture.boxes.shown[2].text, HelpMessage());
  for (const auto& box : fixture.boxes.shown) {
    EXPECT_EQ(box.shownCaption, "Tindrel");
    // A style of 0 means no flag bits are set.
    EXPECT_EQ(box.style, 0u);
  }
  EXPECT_TRUE(fixture.store.writes.empty());
  // The timer is still armed, so showing help did not stop the blinking that Start began.
  EXPECT_TRUE(fixture.form.TimerArmed());
}

}  // namespace
}  // namespace tindrel
