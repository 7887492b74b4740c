#include "cli/blink_options.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "cli/lock_choices.h"
#include "common/number_text.h"
#include "common/runtime_error.h"

namespace tindrel {

namespace {

// The longest pause the wait measures: its clock starts again every day.
constexpr double kLongestPause = 86400.0;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

UsageError BadValue(std::string_view option, std::string_view value, std::string_view wanted) {
  return UsageError("invalid value " + Quoted(value) + " for " + std::string(option) + ": " +
                    std::string(wanted));
}

// A point is the decimal separator, so that scripts mean the same everywhere.
std::optional<double> PointNumber(std::string_view text) {
  static const NumberText pointText(".");
  try {
    const double number = pointText.ToDouble(text);
    if (std::isfinite(number)) return number;
  } catch (const RuntimeError&) {
  }
  return std::nullopt;
}

double PauseSeconds(std::string_view option, std::string_view value) {
  const std::optional<double> seconds = PointNumber(value);
  if (!seconds || *seconds < 0 || *seconds >= kLongestPause) {
    throw BadValue(option, value, "seconds from 0 to below 86400, with a point for decimals");
  }
  return *seconds;
}

double RunSeconds(std::string_view option, std::string_view value) {
  const std::optional<double> seconds = PointNumber(value);
  if (!seconds || *seconds <= 0) {
    throw BadValue(option, value, "seconds above 0, with a point for decimals");
  }
  return *seconds;
}

int64_t Times(std::string_view option, std::string_view value) {
  const bool digits = !value.empty() && value.size() <= 10 &&
                      std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
  const int64_t times = digits ? std::stoll(std::string(value)) : 0;
  if (times < 1 || times > kMostTimes) {
    throw BadValue(option, value, "a whole number from 1 to " + std::to_string(kMostTimes));
  }
  return times;
}

void ChooseLock(BlinkOptions& options, std::string_view option) {
  for (const LockChoice& lock : kLockChoices) {
    if (lock.option == option) options.locks.push_back(lock.virtualKey);
  }
}

struct Option {
  std::string_view name;
  bool takesValue;
  bool standsAlone;  // a mode of its own, combined with nothing else
  std::function<void(BlinkOptions&, std::string_view name, std::string_view value)> apply;
};

const std::vector<Option>& AllOptions() {
  static const std::vector<Option> options{
      {"--caps", false, false, [](auto& o, auto name, auto) { ChooseLock(o, name); }},
      {"--num", false, false, [](auto& o, auto name, auto) { ChooseLock(o, name); }},
      {"--scroll", false, false, [](auto& o, auto name, auto) { ChooseLock(o, name); }},
      {"--pause", true, false, [](auto& o, auto name, auto value) { o.pauseSeconds = PauseSeconds(name, value); }},
      {"--for", true, false, [](auto& o, auto name, auto value) { o.forSeconds = RunSeconds(name, value); }},
      {"--times", true, false, [](auto& o, auto name, auto value) { o.times = Times(name, value); }},
      {"--keep", false, false, [](auto& o, auto, auto) { o.keep = true; }},
      {"--status", false, true, [](auto& o, auto, auto) { o.mode = BlinkMode::Status; }},
      {"--help", false, true, [](auto& o, auto, auto) { o.mode = BlinkMode::Help; }},
      {"--version", false, true, [](auto& o, auto, auto) { o.mode = BlinkMode::Version; }},
  };
  return options;
}

const Option* FindOption(std::string_view name) {
  for (const Option& option : AllOptions()) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

UsageError CannotCombine(std::string_view first, std::string_view second) {
  return UsageError(std::string(first) + " cannot be combined with " + std::string(second));
}

void RefuseConflicts(const std::vector<const Option*>& given) {
  for (const Option* option : given) {
    if (!option->standsAlone) continue;
    for (const Option* other : given) {
      if (other != option) throw CannotCombine(other->name, option->name);
    }
  }
  const auto named = [&](std::string_view name) {
    return std::any_of(given.begin(), given.end(), [&](const Option* o) { return o->name == name; });
  };
  if (named("--for") && named("--times")) throw CannotCombine("--for", "--times");
}

// Caps Lock, Num Lock, Scroll Lock, each once; Caps Lock when none was chosen.
std::vector<int32_t> InBlinkOrder(const std::vector<int32_t>& chosen) {
  std::vector<int32_t> locks;
  for (const LockChoice& lock : kLockChoices) {
    if (chosen.empty() ? lock.virtualKey == kVkCapital
                       : std::find(chosen.begin(), chosen.end(), lock.virtualKey) != chosen.end()) {
      locks.push_back(lock.virtualKey);
    }
  }
  return locks;
}

}  // namespace

BlinkOptions ParseBlinkOptions(std::span<const std::string_view> arguments) {
  BlinkOptions options;
  std::vector<const Option*> given;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (!argument.starts_with("-") || argument == "-") {
      throw UsageError("unexpected argument " + Quoted(argument));
    }
    const size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const Option* option = FindOption(name);
    if (option == nullptr) throw UsageError("unknown option " + Quoted(name));
    std::string_view value;
    if (option->takesValue) {
      if (std::find(given.begin(), given.end(), option) != given.end()) {
        throw UsageError(std::string(name) + " is given twice");
      }
      if (equals != std::string_view::npos) {
        value = argument.substr(equals + 1);
      } else if (i + 1 < arguments.size()) {
        value = arguments[++i];
      } else {
        throw UsageError(std::string(name) + " needs a value");
      }
    } else if (equals != std::string_view::npos) {
      throw UsageError(std::string(name) + " takes no value");
    }
    option->apply(options, name, value);
    given.push_back(option);
  }
  RefuseConflicts(given);
  if (options.mode == BlinkMode::Blink) options.locks = InBlinkOrder(options.locks);
  return options;
}

}  // namespace tindrel
