/*
 * Builds the --help text once, during static initialization, joining the pause default from the
 * setting keys into the option list; the rest is fixed text. The exit statuses it promises, 1 for
 * a failure and 2 for a wrong command line, are the values of kExitFailed and kExitUsage.
 */
#include "cli/usage_text.h"

#include "window/setting_keys.h"

namespace tindrel {

// A std::string and not a constexpr view, because kPauseDefault is joined in at run time. Being a
// namespace-scope object with dynamic initialization, it should not be read from another file's
// static initializer, since the order between files is unspecified.
const std::string kBlinkHelp =
    "usage: tindrel-blink [-c] [-n] [-s] [-p SECONDS] [-f SECONDS | -t N] [-k | -l]\n"
    "       tindrel-blink --status [-c] [-n] [-s]\n"
    "       tindrel-blink -h | -V\n"
    "\n"
    "Blinks the keyboard's lock lights, each chosen lock toggled in turn.\n"
    "\n"
    "  -c, --caps           blink Caps Lock (the one blinked when none is chosen)\n"
    "  -n, --num            blink Num Lock\n"
    "  -s, --scroll         blink Scroll Lock\n"
    "  -p, --pause SECONDS  the pause after each toggle (default " +
    std::string(kPauseDefault) +
    ")\n"
    "  -f, --for SECONDS    stop after that many seconds\n"
    "  -t, --times N        stop after N blinks of each lock, a blink being two\n"
    "                       toggles (without --for or --times: until interrupted)\n"
    "  -k, --keep           leave the locks as the blinking leaves them; otherwise\n"
    "                       every lock goes back to its state at the start, also\n"
    "                       when the program is interrupted or terminated\n"
    "  -l, --lights-only    blink only the lights: the locks never change, so\n"
    "                       typing is left alone (X11 and the Linux console)\n"
    "      --status         print the state of the chosen locks (none chosen: all\n"
    "                       three) and exit\n"
    "  -h, --help           print this help and exit\n"
    "  -V, --version        print the version and exit\n"
    "\n"
    "Short options group (-cn) and take their value joined or apart (-p0.2,\n"
    "-p 0.2); -- ends the options. Numbers take a point as the decimal separator\n"
    "in every language.\n"
    "Exit status: 0 done; 1 failed (the keyboard cannot be driven, a lock cannot be\n"
    "put back, the output cannot be written: a line on stderr says which); 2 a wrong\n"
    "command line.\n";

}  // namespace tindrel
