#pragma once

#include <string>

#include "ports/message_boxes.h"

namespace tindrel {

std::string HelpMessage();
std::string ReturnOptionMessage();

// PushButton1_Click's one report line: the help box.
inline constexpr int kHelpBoxLine = 100;

// "Help": how the pause sets the speed, and whom to ask.
void PushButton1_Click(MessageBoxes& boxes);
// "?" beside the return option: what that option does.
void PushButton3_Click(MessageBoxes& boxes);

}  // namespace tindrel
