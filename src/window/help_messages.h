#pragma once

#include <string>

#include "ports/message_boxes.h"

namespace tindrel {

std::string HelpMessage();
std::string ReturnOptionMessage();

// "Help": how the pause sets the speed, and whom to ask.
void PushButton1_Click(MessageBoxes& boxes);
// "?" beside the return option: what that option does.
void PushButton3_Click(MessageBoxes& boxes);

}  // namespace tindrel
