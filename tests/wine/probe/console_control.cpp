// Starts a console program on a console of its own and, once told on
// standard input, presses Ctrl+C on that console as its user would.
#include <windows.h>

#include <cstdio>
#include <string>

#include "probe_checks.h"

namespace tindrel::probe {

int SendControlC(const std::string& commandLine) {
  std::string command = commandLine;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                      nullptr, &startup, &child)) {
    std::fprintf(stderr, "cannot start %s: %lu\n", command.c_str(), GetLastError());
    return 2;
  }
  char line[16];
  std::fgets(line, sizeof line, stdin);
  // Ctrl+C goes to every process of a console the sender is attached to.
  // The probe, on that console too, ignores it.
  FreeConsole();
  if (!AttachConsole(child.dwProcessId)) {
    std::fprintf(stderr, "cannot attach to the console: %lu\n", GetLastError());
    TerminateProcess(child.hProcess, 3);
    return 2;
  }
  SetConsoleCtrlHandler(nullptr, TRUE);
  if (!GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) {
    std::fprintf(stderr, "GenerateConsoleCtrlEvent failed: %lu\n", GetLastError());
    TerminateProcess(child.hProcess, 3);
    return 2;
  }
  const bool ended = WaitForSingleObject(child.hProcess, 10000) == WAIT_OBJECT_0;
  DWORD code = 0;
  GetExitCodeProcess(child.hProcess, &code);
  if (!ended) TerminateProcess(child.hProcess, 3);
  std::printf("%s 0x%lX\n", ended ? "ended" : "running", static_cast<unsigned long>(code));
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  return 0;
}

}  // namespace tindrel::probe
