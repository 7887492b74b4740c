#pragma once

#include "blink/cooperative_wait.h"
#include "blink/lock_memory.h"
#include "blink/lock_keys.h"
#include "ports/form.h"
#include "ports/message_boxes.h"
#include "window/form_blink_model.h"

namespace tindrel {

// What the Start/Stop button and the blink cycle both work with.
struct EngineParts {
  Form& form;
  LockKeys& keys;
  BlinkMemory& memory;
  CooperativeWait& wait;
  MessageBoxes& boxes;
  FormBlinkModel& model;
};

}  // namespace tindrel
