/*
 * Turns tindrel-blink's arguments into BlinkOptions. CommandLine walks the arguments in order,
 * splitting long forms at '=' and taking short groups letter by letter. It finds each option in
 * the kOptions table and calls the option's apply function, whose checks throw UsageError; each
 * applied option is recorded in given_. After the walk, RefuseConflicts compares the options that
 * were given, and InLockOrder settles the locks: Caps Lock alone when blinking with none chosen,
 * all three for Status.
 */
#include "cli/blink_options.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/number_text.h"
#include "common/printable_text.h"
#include "common/runtime_error.h"
#include "ports/clock.h"
#include "window/setting_keys.h"

namespace tindrel {

namespace {

// The message is the value quoted, then the option as the user spelled it, then what was wanted.
UsageError BadValue(std::string_view option, std::string_view value, std::string_view wanted) {
  return UsageError("invalid value " + QuotedText(value) + " for " + std::string(option) + ": " +
                    std::string(wanted));
}

// A point is the decimal separator, so that scripts mean the same everywhere.
std::optional<double> PointNumber(std::string_view text) {
  // Built once, on first use, and shared by every call.
  static const NumberText pointText(".");
  // A RuntimeError from reading and a non-finite result both end as nullopt, so each caller
  // reports a single message.
  try {
    const double number = pointText.ToDouble(text);
    if (std::isfinite(number)) return number;
  } catch (const RuntimeError&) {
  }
  return std::nullopt;
}

double PauseSeconds(std::string_view option, std::string_view value) {
  const std::optional<double> seconds = PointNumber(value);
  // Zero is allowed, but kSecondsPerDay itself is refused: the range is half-open.
  if (!seconds || *seconds < 0 || *seconds >= kSecondsPerDay) {
    throw BadValue(option, value,
                   "seconds from 0 to below " + std::to_string(static_cast<int>(kSecondsPerDay)) +
                       ", with a point for decimals");
  }
  return *seconds;
}

double RunSeconds(std::string_view option, std::string_view value) {
  const std::optional<double> seconds = PointNumber(value);
  // Zero and negatives are refused, and there is no upper bound here: BlinkPump treats a run too
  // long for its clock as one that never times out.
  if (!seconds || *seconds <= 0) {
    throw BadValue(option, value, "seconds above 0, with a point for decimals");
  }
  return *seconds;
}

// Blanks around a number are no part of it, in whole numbers as in the
// seconds that NumberText reads (and the window's fields).
std::string_view WithoutBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t";
  const size_t first = text.find_first_not_of(kBlanks);
  // Text that is empty or all blanks becomes empty, which Times then refuses.
  if (first == std::string_view::npos) return {};
  // For example, "  12\t" gives first 2 and last 3, so substr(2, 2) is "12".
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

int64_t Times(std::string_view option, std::string_view value) {
  const std::string_view number = WithoutBlanks(value);
  // Ten digits at most keeps stoll within int64_t, since 9999999999 fits. Signs are not digits, so
  // "-5" and "+5" fail here.
  const bool digits =
      !number.empty() && number.size() <= 10 &&
      std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
  // Text that is not plain digits becomes 0, so the range check below reports it with the same
  // message as an out-of-range number.
  const int64_t times = digits ? std::stoll(std::string(number)) : 0;
  if (times < 1 || times > kMostTimes) {
    throw BadValue(option, value, "a whole number from 1 to " + std::to_string(kMostTimes));
  }
  return times;
}

// What an option may be given with: a lock goes with anything but help and
// version, a setting of the blinking not with a mode, a mode with no other.
enum class OptionKind { Lock, Setting, Status, Information };

struct Option {
  std::string_view name;
  char shortName;  // '\0': none
  OptionKind kind;
  // A value-taking option reads the text after its '=', the rest of its short group, or else the
  // next argument.
  bool takesValue;
  // given: the name as written ("-p" or "--pause"), for the messages.
  void (*apply)(BlinkOptions&, const Option&, std::string_view given, std::string_view value);
};

// One apply function per lock. Choosing a lock twice pushes it twice; InLockOrder later keeps it
// once.
template <Lock lock>
void ChooseLock(BlinkOptions& options, const Option&, std::string_view, std::string_view) {
  options.locks.push_back(lock);
}

// A linear search reads this table in order, and the same order decides ties in NearestLongOption.
constexpr Option kOptions[]{
    {"--caps", 'c', OptionKind::Lock, false, ChooseLock<Lock::Caps>},
    {"--num", 'n', OptionKind::Lock, false, ChooseLock<Lock::Num>},
    {"--scroll", 's', OptionKind::Lock, false, ChooseLock<Lock::Scroll>},
    {"--pause", 'p', OptionKind::Setting, true,
     [](BlinkOptions& o, const Option&, auto given, auto value) {
       o.pauseSeconds = PauseSeconds(given, value);
     }},
    {"--for", 'f', OptionKind::Setting, true,
     [](BlinkOptions& o, const Option&, auto given, auto value) {
       o.forSeconds = RunSeconds(given, value);
     }},
    {"--times", 't', OptionKind::Setting, true,
     [](BlinkOptions& o, const Option&, auto given, auto value) { o.times = Times(given, value); }},
    {"--keep", 'k', OptionKind::Setting, false,
     [](BlinkOptions& o, const Option&, auto, auto) { o.keep = true; }},
    {"--lights-only", 'l', OptionKind::Setting, false,
     [](BlinkOptions& o, const Option&, auto, auto) { o.lightsOnly = true; }},
    {"--status", '\0', OptionKind::Status, false,
     [](BlinkOptions& o, const Option&, auto, auto) { o.mode = BlinkMode::Status; }},
    {"--help", 'h', OptionKind::Information, false,
     [](BlinkOptions& o, const Option&, auto, auto) { o.mode = BlinkMode::Help; }},
    {"--version", 'V', OptionKind::Information, false,
     [](BlinkOptions& o, const Option&, auto, auto) { o.mode = BlinkMode::Version; }},
};

// The fewest edits (a character added, dropped, changed, or two neighbours
// swapped) that make one text the other.
size_t EditDistance(std::string_view from, std::string_view to) {
  // d[i][j] holds the fewest edits that turn the first i characters of from into the first j of
  // to. Row 0 and column 0 count pure insertions and deletions.
  std::vector<std::vector<size_t>> d(from.size() + 1, std::vector<size_t>(to.size() + 1));
  for (size_t i = 0; i <= from.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= to.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= from.size(); ++i) {
    for (size_t j = 1; j <= to.size(); ++j) {
      d[i][j] = std::min(
          {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (from[i - 1] == to[j - 1] ? 0 : 1)});
      // Two neighbours swapped count as one edit, so "--nmu" is one edit from "--num", not two.
      if (i > 1 && j > 1 && from[i - 1] == to[j - 2] && from[i - 2] == to[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[from.size()][to.size()];
}

// The one long option a slip of at most two characters away from the name,
// if there is one.
const Option* NearestLongOption(std::string_view name) {
  constexpr size_t kMostEdits = 2;
  const Option* nearest = nullptr;
  // Starting at kMostEdits + 1 means only names within two edits are ever taken.
  size_t nearestDistance = kMostEdits + 1;
  bool tie = false;
  for (const Option& option : kOptions) {
    const size_t distance = EditDistance(name, option.name);
    if (distance < nearestDistance) {
      nearest = &option;
      nearestDistance = distance;
      tie = false;
    } else if (distance == nearestDistance) {
      // Equal to the best so far: the suggestion is ambiguous unless a later option comes strictly
      // closer, which clears the tie.
      tie = true;
    }
  }
  // "--sta" is two edits from "--status" and further from every other name, so it gets that
  // suggestion. A name equally near two options gets none.
  return tie ? nullptr : nearest;
}

const Option& LongOption(std::string_view name) {
  for (const Option& option : kOptions) {
    if (option.name == name) return option;
  }
  std::string message = "unknown option " + QuotedText(name);
  // Only long options get a suggestion; an unknown short letter is reported alone.
  if (const Option* nearest = NearestLongOption(name))
    message += "; did you mean " + std::string(nearest->name) + "?";
  throw UsageError(message);
}

const Option& ShortOption(char name) {
  for (const Option& option : kOptions) {
    // The '\0' of options without a short name never matches a typed letter.
    if (name != '\0' && option.shortName == name) return option;
  }
  throw UsageError("unknown option " + QuotedText(std::string{'-', name}));
}

UsageError CannotCombine(std::string_view first, std::string_view second) {
  return UsageError(std::string(first) + " cannot be combined with " + std::string(second));
}

// This is the question from the mode's side. Lock and Setting accept anything, so a conflict shows
// when the loop reaches the mode as option.
bool Combinable(OptionKind mode, OptionKind other) {
  switch (mode) {
    case OptionKind::Information: return false;
    case OptionKind::Status: return other == OptionKind::Lock;
    default: return true;
  }
}

// Every ordered pair is checked. "--status --pause 1" meets --status as option and --pause as
// other, so the message is "--pause cannot be combined with --status".
void RefuseConflicts(const std::vector<const Option*>& given) {
  for (const Option* option : given) {
    for (const Option* other : given) {
      // given_ may hold the same table entry twice (a lock chosen twice); the pointer test skips
      // every copy of the option itself, not just the one being checked.
      if (other != option && !Combinable(option->kind, other->kind))
        throw CannotCombine(other->name, option->name);
    }
  }
  const auto named = [&](std::string_view name) {
    return std::any_of(given.begin(), given.end(),
                       [&](const Option* o) { return o->name == name; });
  };
  // Both are Settings, so the kind check lets them through; they are refused by name instead.
  if (named("--for") && named("--times")) throw CannotCombine("--for", "--times");
  // The lights always go back with what drives them.
  if (named("--keep") && named("--lights-only")) throw CannotCombine("--keep", "--lights-only");
}

// Caps Lock, Num Lock, Scroll Lock, each once; when none was chosen, the
// given default.
std::vector<Lock> InLockOrder(const std::vector<Lock>& chosen, bool allWhenNone) {
  std::vector<Lock> locks;
  for (const KeyboardLock& lock : kKeyboardLocks) {
    // With nothing chosen, Status gets every lock and Blink gets Caps Lock only. Otherwise the
    // choice is kept in kKeyboardLocks order, each lock once.
    const bool wanted = chosen.empty()
                            ? allWhenNone || lock.lock == Lock::Caps
                            : std::find(chosen.begin(), chosen.end(), lock.lock) != chosen.end();
    if (wanted) locks.push_back(lock.lock);
  }
  return locks;
}

// Reads the command line one option at a time, keeping what each asked for.
class CommandLine {
 public:
  explicit CommandLine(std::span<const std::string_view> arguments) : arguments_(arguments) {}

  BlinkOptions Parse() {
    while (next_ < arguments_.size()) {
      // next_ moves on before dispatch, so Apply can take the following argument as a value.
      const std::string_view argument = arguments_[next_++];
      if (argument == "--") {
        // "--" is allowed only as the last argument; anything after it is refused.
        if (next_ < arguments_.size())
          throw UsageError("unexpected argument " + QuotedText(arguments_[next_]));
      } else if (argument.starts_with("--")) {
        TakeLong(argument);
      } else if (argument.starts_with("-") && argument != "-") {
        TakeShortGroup(argument.substr(1));
      } else {
        throw UsageError("unexpected argument " + QuotedText(argument));
      }
    }
    RefuseConflicts(given_);
    // Help and Version ignore the locks, so they are not filled in.
    if (options_.mode != BlinkMode::Help && options_.mode != BlinkMode::Version) {
      options_.locks = InLockOrder(options_.locks, options_.mode == BlinkMode::Status);
    }
    return options_;
  }

 private:
  // "--pause 0.5" or "--pause=0.5".
  void TakeLong(std::string_view argument) {
    const size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const Option& option = LongOption(name);
    // "--keep=1" is refused. A value-taking option without '=' takes its value from the next
    // argument in Apply.
    if (!option.takesValue && equals != std::string_view::npos) {
      throw UsageError(std::string(name) + " takes no value");
    }
    const std::optional<std::string_view> joined = equals == std::string_view::npos
                                                       ? std::nullopt
                                                       : std::optional(argument.substr(equals + 1));
    Apply(option, name, joined);
  }

  // "-cn", "-p 0.5", "-p0.5", "-cp0.5".
  void TakeShortGroup(std::string_view letters) {
    for (size_t i = 0; i < letters.size(); ++i) {
      const Option& option = ShortOption(letters[i]);
      const std::string name{'-', letters[i]};
      // The rest of the group is the value: "-cp0.5" chooses Caps Lock, then gives "0.5" to -p.
      // "-pc" gives "c" to -p, which PauseSeconds refuses.
      if (option.takesValue && i + 1 < letters.size()) {
        Apply(option, name, letters.substr(i + 1));
        return;
      }
      Apply(option, name, std::nullopt);
    }
  }

  void Apply(const Option& option, std::string_view given, std::optional<std::string_view> joined) {
    std::string_view value;
    if (option.takesValue) {
      // Only value-taking options are refused when repeated. The test compares table entries, so
      // "--pause 1 -p 2" is caught too.
      if (std::find(given_.begin(), given_.end(), &option) != given_.end()) {
        throw UsageError(std::string(given) + " is given twice");
      }
      if (joined) {
        value = *joined;
      } else if (next_ < arguments_.size()) {
        // The next argument is taken as it stands, even one starting with '-': "-p -1" passes
        // "-1", which PauseSeconds refuses.
        value = arguments_[next_++];
      } else {
        throw UsageError(std::string(given) + " needs a value");
      }
    }
    option.apply(options_, option, given, value);
    // The option is recorded only once its value has been accepted.
    given_.push_back(&option);
  }

  std::span<const std::string_view> arguments_;
  size_t next_ = 0;
  BlinkOptions options_;
  std::vector<const Option*> given_;
};

}  // namespace

double DefaultPauseSeconds() {
  // Read once with the same point-separated reader, so the window's default text and a typed
  // --pause mean the same.
  static const double seconds = *PointNumber(kPauseDefault);
  return seconds;
}

BlinkOptions ParseBlinkOptions(std::span<const std::string_view> arguments) {
  // Every call uses a fresh parser, so no state carries over between calls.
  return CommandLine(arguments).Parse();
}

}  // namespace tindrel
