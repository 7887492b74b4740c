#include "cli/usage_text.h"

namespace tindrel {

#define TINDREL_BLINK_USAGE                                                                          \
  "usage: tindrel-blink [--caps] [--num] [--scroll] [--pause SECONDS] [--for SECONDS | --times N] "  \
  "[--keep]\n"                                                                                       \
  "       tindrel-blink --status\n"                                                                  \
  "       tindrel-blink --help | --version\n"

const std::string_view kBlinkUsage = TINDREL_BLINK_USAGE;

const std::string_view kBlinkHelp =
    TINDREL_BLINK_USAGE
    "\n"
    "Blinks the keyboard's lock lights, each chosen lock toggled in turn.\n"
    "\n"
    "  --caps, --num, --scroll  the locks to blink (none given: Caps Lock)\n"
    "  --pause SECONDS  the pause after each toggle (default 0.3)\n"
    "  --for SECONDS    stop after that many seconds\n"
    "  --times N        stop after N blinks of each lock, a blink being two toggles\n"
    "                   (without --for or --times: blink until interrupted)\n"
    "  --keep           leave the locks as the blinking leaves them; otherwise every\n"
    "                   lock goes back to its state at the start, also when the\n"
    "                   program is interrupted or terminated\n"
    "  --status         print the state of each lock and exit\n"
    "  --help           print this help and exit\n"
    "  --version        print the version and exit\n"
    "\n"
    "Numbers take a point as the decimal separator in every language.\n"
    "Exit status: 0 done, 1 failed (the keyboard cannot be driven, a lock cannot be put\n"
    "back, the output cannot be written: a line on stderr says which), 2 a wrong command line.\n";

#undef TINDREL_BLINK_USAGE

}  // namespace tindrel
