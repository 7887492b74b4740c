#pragma once

#include "fake_file_system.h"
#include "fake_form.h"
#include "fake_keyboard.h"
#include "fake_skin_framework.h"
#include "manual_clock.h"
#include "memory_store.h"
#include "recording_boxes.h"
#include "scripted_pump.h"
#include "shell/application.h"
#include "shell/windows_1252.h"

namespace tindrel::testing {

// The whole program over the fakes, its window wired to its handlers as a
// front end wires them, in the program folder /opt/tindrel.
class AppFixture {
 public:
  explicit AppFixture(std::string decimalSeparator = ".") : separator(std::move(decimalSeparator)) {
    form.onClick = [this](std::string_view box) { app.Click(box); };
    form.onChange = [this](std::string_view field) { app.Change(field); };
  }

  std::string separator;
  FakeKeyboard keyboard;
  ManualClock clock{1000.0};
  ScriptedPump pump{clock, &keyboard};
  FakeForm form;
  FakeSkinFramework skin;
  RecordingBoxes boxes;
  MemoryStore store;
  FakeFileSystem files;
  Windows1252 codePage;
  const std::filesystem::path programFolder = "/opt/tindrel";
  const std::filesystem::path dataFolder = "/home/user/.local/share/tindrel";
  Application app{Platform{keyboard, clock, pump, form, skin, boxes, store, files, codePage,
                           separator, programFolder, dataFolder}};
};

}  // namespace tindrel::testing
