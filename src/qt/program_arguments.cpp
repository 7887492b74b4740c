/*
 * Checks the command line before Qt sees it, and once more after Qt has taken its options out.
 * Each argument must be tindrel's help or version option, a Qt option from the table (its value
 * skipped when it takes one), or a joined Qt option; the first argument that is none of these
 * refuses the run. Help or version is written only after the whole line has passed, so a bad
 * argument after -h is still refused.
 */
#include "qt/program_arguments.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "common/exit_codes.h"
#include "common/printable_text.h"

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

constexpr std::string_view kVersion = "tindrel " TINDREL_VERSION "\n";

// The options Qt's application, its widgets and its X11 platform take out
// of the command line, each written with one dash or two.
struct QtOption {
  std::string_view name;
  bool takesValue;
};

// Looked up by exact name once a double-dash form has lost one dash, so "--style" and "-style"
// find the same entry.
constexpr QtOption kQtOptions[]{
    // the application
    {"-platform", true},
    {"-platformpluginpath", true},
    {"-platformtheme", true},
    {"-plugin", true},
    {"-qwindowgeometry", true},
    {"-qwindowtitle", true},
    {"-qwindowicon", true},
    {"-session", true},
    {"-reverse", false},
    {"-testability", false},
    // its widgets
    {"-style", true},
    {"-stylesheet", true},
    {"-widgetcount", false},
    // X11
    {"-display", true},
    {"-geometry", true},
    {"-title", true},
    {"-icon", true},
    {"-name", true},
    {"-visual", true},
    {"-nograb", false},
    {"-dograb", false},
};

// The options that take their value joined, "-style=fusion".
constexpr std::string_view kQtJoinedOptions[]{"-style=", "-stylesheet=", "-qmljsdebugger="};

const QtOption* FindQtOption(std::string_view name) {
  if (name.starts_with("--")) name.remove_prefix(1);
  for (const QtOption& option : kQtOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// Matches by prefix: "--style=fusion" becomes "-style=fusion" and matches "-style=".
bool IsJoinedQtOption(std::string_view argument) {
  if (argument.starts_with("--")) argument.remove_prefix(1);
  return std::any_of(std::begin(kQtJoinedOptions), std::end(kQtJoinedOptions),
                     [&](std::string_view prefix) { return argument.starts_with(prefix); });
}

bool IsInformationOption(std::string_view argument) {
  return argument == "--help" || argument == "-h" || argument == "--version" || argument == "-V";
}

bool AsksForHelp(std::string_view argument) { return argument == "--help" || argument == "-h"; }

// An argument that starts with a dash is called an option, anything else an argument; either way
// it is quoted by QuotedText.
std::string NotTaken(std::string_view argument) {
  return (argument.starts_with("-") ? "unknown option " : "unexpected argument ") +
         QuotedText(argument);
}

// Flushed so that the line is out before the caller exits.
int Refuse(std::FILE* err, const std::string& reason) {
  std::fprintf(err, "tindrel: %s (see tindrel --help)\n", reason.c_str());
  std::fflush(err);
  return kExitUsage;
}

// Output that never reached its reader (a full disk) is a failure the
// caller must see.
int Write(std::string_view text, std::FILE* out, std::FILE* err) {
  // Cleared first, so a failure that leaves errno at zero gives the message with no reason after
  // it.
  errno = 0;
  std::fwrite(text.data(), 1, text.size(), out);
  std::fflush(out);
  // The stream's error flag is set by a failed write or a failed flush alike.
  if (!std::ferror(out)) return 0;
  const int error = errno;
  std::fprintf(err, "tindrel: cannot write the output%s%s\n", error != 0 ? ": " : "",
               error != 0 ? std::strerror(error) : "");
  std::fflush(err);
  return kExitFailed;
}

}  // namespace

std::optional<int> ReadCommandLine(int argc, char* argv[], std::FILE* out, std::FILE* err) {
  std::string_view information;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (IsInformationOption(argument)) {
      // Two of them refuse, even the same one twice: "-h -h" gives "-h cannot be combined with
      // -h".
      if (!information.empty()) {
        return Refuse(
            err, std::string(argument) + " cannot be combined with " + std::string(information));
      }
      information = argument;
    } else if (const QtOption* option = FindQtOption(argument)) {
      // The value is skipped unchecked; with "tindrel -style", argc is 2, i becomes 2, and the run
      // is refused with "-style needs a value".
      if (option->takesValue && ++i == argc)
        return Refuse(err, std::string(argument) + " needs a value");
    } else if (!IsJoinedQtOption(argument)) {
      return Refuse(err, NotTaken(argument));
    }
  }
  // With neither help nor version asked for, nullopt lets the program go on to open the window.
  if (information.empty()) return std::nullopt;
  return Write(AsksForHelp(information) ? kHelp : kVersion, out, err);
}

std::optional<int> RefuseLeftOverArguments(int argc, char* argv[], std::FILE* err) {
  // argv[0] is the program, so only the first left-over argument is named.
  if (argc < 2) return std::nullopt;
  return Refuse(err, NotTaken(argv[1]));
}

}  // namespace tindrel
