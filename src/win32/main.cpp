/*
 * Starts the Windows program: unless a running copy takes over, it builds a Win32 implementation
 * of each port, hands them to Application as a Platform, and runs the message loop. The form is
 * built first because the pump and the message boxes take its handle. The application is attached
 * before Form_Load runs, and the window is shown only after it.
 */
#include <windows.h>

#include "shell/application.h"
#include "win32/form_window.h"
#include "win32/local_clock.h"
#include "win32/no_skin_framework.h"
#include "win32/registry_settings_store.h"
#include "win32/single_instance.h"
#include "win32/system_code_page.h"
#include "win32/user32_keyboard.h"
#include "win32/user_locale.h"
#include "win32/win32_event_pump.h"
#include "win32/win32_file_system.h"
#include "win32/win32_message_boxes.h"

namespace {

// Grows the buffer until the whole path fits: a 300-character path fills a 260-character buffer,
// so the call is retried with 520.
std::filesystem::path ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) return std::filesystem::path(path.substr(0, length));
    path.resize(path.size() * 2);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  using namespace tindrel;
  // The window is laid out in twips at the screen's real resolution, so
  // Windows must not scale it a second time.
  SetProcessDPIAware();
  if (const auto status = HandOverIfRunning()) return *status;
  const std::filesystem::path program = ProgramPath();

  FormWindow form(instance);
  NoSkinFramework skin;
  User32Keyboard keyboard;
  LocalClock clock;
  Win32EventPump pump(form.Handle());
  Win32MessageBoxes boxes(form.Handle());
  RegistrySettingsStore store;
  Win32FileSystem files;
  const SystemCodePage codePage;
  Application application(Platform{keyboard, clock, pump, form, skin, boxes, store, files, codePage,
                                   UserDecimalSeparator(), program.parent_path(),
                                   std::filesystem::path()});
  form.Attach(application);
  application.Form_Load();
  form.Show();
  pump.Run();
}
