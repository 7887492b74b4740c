#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "portal_module/portal_module.h"
#include "keyboard_choice/keyboard_backend.h"

#define TINDREL_STRINGIFY(name) #name
#define TINDREL_NAME_OF(name) TINDREL_STRINGIFY(name)

namespace tindrel::portal_module {

namespace {

constexpr const char* kModuleFile = "tindrel-portal.so";

std::filesystem::path ProgramFolder() {
  std::error_code ignored;
  return std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
}

KeyboardUnavailable NotLoaded(const char* error) {
  return KeyboardUnavailable(std::string("The Wayland keyboard could not be loaded: ") +
                             (error != nullptr ? error : kModuleFile));
}

void* LoadModule() {
  const std::filesystem::path folder = ProgramFolder();
  for (const std::filesystem::path& path :
       {folder / kModuleFile, folder / TINDREL_MODULE_DIR_FROM_PROGRAM / kModuleFile}) {
    if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
  }
  throw NotLoaded(dlerror());
}

bool SuitsWaylandSessions(const KeyboardEnvironment& environment) {
  return environment.IsWaylandSession();
}

std::unique_ptr<Keyboard> Open(const KeyboardSurroundings&) {
  using OpenKeyboard = Keyboard* (*)();
  const auto open = reinterpret_cast<OpenKeyboard>(
      dlsym(LoadModule(), TINDREL_NAME_OF(TINDREL_OPEN_PORTAL_KEYBOARD)));
  if (open == nullptr) throw NotLoaded(dlerror());
  return std::unique_ptr<Keyboard>(open());
}

}  // namespace

// The portal's row of the keyboard choice of both programs: the keyboard
// comes from the module, looked for beside the program (the build) and in
// the installation's module folder, and loaded only when it is chosen.
KeyboardBackend Backend() { return {"portal", SuitsWaylandSessions, Open}; }

}  // namespace tindrel::portal_module
