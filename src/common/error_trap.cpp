/*
 * Guards the numbered statements of one handler. An exception from a statement becomes a modal
 * report that names the handler and the line, and the handler then goes on. Run and NotFalse share
 * Report; both rethrow KeyboardUnavailable untouched.
 */
#include "common/error_trap.h"

#include "common/contact.h"
#include "ports/form.h"
#include "ports/keyboard.h"

namespace tindrel {

namespace {
constexpr std::string_view kProjectStamp = "Vostrel2021/08/31";
}  // namespace

// Joins the description, then "in" with the stamp, form and handler separated by dots, then the
// line number and the request for a screenshot. The first break is CR-LF, the second two bare CRs.
std::string ErrorReportText(std::string_view description, std::string_view handler, int line) {
  std::string text(description);
  text += "\r\nin ";
  text += kProjectStamp;
  text += '.';
  text += kFormName;
  text += '.';
  text += handler;
  text += " at line ";
  text += std::to_string(line);
  text += "\r\rPlease email screenshot of this message to ";
  text += kSupportEmail;
  return text;
}

ErrorTrap::ErrorTrap(MessageBoxes& boxes, std::string_view handler,
                     std::function<void()> afterReport)
    : boxes_(boxes), handler_(handler), afterReport_(std::move(afterReport)) {}

bool ErrorTrap::Run(int line, const std::function<void()>& statement) {
  try {
    statement();
    return true;
  } catch (const KeyboardUnavailable&) {
    throw;
  } catch (const std::exception& failure) {
    Report(line, failure);
    return false;
  }
}

bool ErrorTrap::NotFalse(int line, const std::function<bool()>& test) {
  try {
    return test();
  } catch (const KeyboardUnavailable&) {
    throw;
  } catch (const std::exception& failure) {
    Report(line, failure);
    // Returning true lets the caller run the guarded statement, as if the failed test had passed.
    return true;
  }
}

void ErrorTrap::Report(int line, const std::exception& failure) {
  boxes_.Show(ErrorReportText(failure.what(), handler_, line), std::string(kErrorReportCaption),
              kMbOk | kMbIconExclamation);
  // Runs only after Show has returned, once per report.
  if (afterReport_) afterReport_();
}

}  // namespace tindrel
