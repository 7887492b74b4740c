#include "qt/program_arguments.h"

#include <string_view>

#include "common/exit_codes.h"

namespace tindrel {

namespace {

constexpr std::string_view kHelp =
    "usage: tindrel [Qt options]\n"
    "       tindrel -h | -V\n"
    "\n"
    "Opens the window that blinks the keyboard's lock lights: tick the locks, give\n"
    "each a pause in seconds and press \"Start Blinking\". Every choice is kept, the\n"
    "moment it is made. A second start brings the running window to the front.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "  -V, --version  print the version and exit\n"
    "\n"
    "Qt's own options work as in any Qt program, among them -display DISPLAY,\n"
    "-platform NAME and -style NAME. tindrel-blink blinks the lights from the\n"
    "command line. See tindrel(1).\n";

}  // namespace

std::optional<int> AnswerInformationOption(int argc, char* argv[], std::FILE* out) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      std::fwrite(kHelp.data(), 1, kHelp.size(), out);
      std::fflush(out);
      return 0;
    }
    if (argument == "--version" || argument == "-V") {
      std::fputs("tindrel " TINDREL_VERSION "\n", out);
      std::fflush(out);
      return 0;
    }
  }
  return std::nullopt;
}

std::optional<int> RefuseLeftOverArguments(int argc, char* argv[], std::FILE* err) {
  if (argc < 2) return std::nullopt;
  const std::string_view argument = argv[1];
  std::fprintf(err, "tindrel: %s\"%.*s\" (see tindrel --help)\n",
               argument.starts_with("-") ? "unknown option " : "unexpected argument ", int(argument.size()),
               argument.data());
  std::fflush(err);
  return kExitUsage;
}

}  // namespace tindrel
