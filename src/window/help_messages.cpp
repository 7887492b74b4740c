/*
 * Builds the texts of the two help boxes and shows them. The Help button's box is shown through an
 * error trap, so a failure there is reported under PushButton1_Click at kHelpBoxLine. The return
 * option's box is shown with a plain call.
 */
#include "window/help_messages.h"

#include "common/contact.h"
#include "common/error_trap.h"
#include "window/report_lines.h"

namespace tindrel {

namespace {
// CR LF twice, which leaves an empty line between paragraphs in the box.
constexpr std::string_view kParagraphBreak = "\r\n\r\n";
}

std::string HelpMessage() {
  std::string text = "If you want a fast blink use a pause of .001.";
  text += kParagraphBreak;
  text += "If you want a slow blink use a pause of 3";
  text += kParagraphBreak;
  text += "Questions? Please contact Team Quenvar at ";
  text += kContactPage;
  return text;
}

std::string ReturnOptionMessage() {
  std::string text =
      "If this is feature is CHECKED if caps lock was off it will go to off when you press the "
      "'Stop' button for example.";
  text += kParagraphBreak;
  text +=
      "If this feature is UNCHECKED then the state will stay the same as what is was when you "
      "started you press the 'Stop' button.";
  text += kParagraphBreak;
  text += "If this feature is UNCHECKED it is kind of like flipping a coin.";
  return text;
}

void PushButton1_Click(MessageBoxes& boxes) {
  ErrorTrap trap(boxes, kHelpClickHandler);
  // The message is built inside the trapped statement, so a failure while building it is reported
  // at the same line as the box.
  trap.Run(kHelpBoxLine, [&] { boxes.Show(HelpMessage(), std::nullopt, kMbOk); });
}

void PushButton3_Click(MessageBoxes& boxes) {
  boxes.Show(ReturnOptionMessage(), std::nullopt, kMbOk);
}

}  // namespace tindrel
