#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "ports/message_boxes.h"

namespace tindrel {

// The text of the error report for a failure in a trapped handler.
std::string ErrorReportText(std::string_view description, std::string_view handler, int line);

inline constexpr std::string_view kErrorReportCaption = "Application Error";

// Runs the numbered statements of one trapped handler. A failing statement
// is reported in a modal box and the handler goes on with the next one; a
// failing test of a conditional counts as passed, so its guarded statement
// runs next. A keyboard that cannot be driven at all is no fault of one
// statement: KeyboardUnavailable passes through to the handler.
class ErrorTrap {
 public:
  // afterReport runs after each report has been closed.
  ErrorTrap(MessageBoxes& boxes, std::string_view handler, std::function<void()> afterReport = {});

  // Returns false when the statement failed.
  bool Run(int line, const std::function<void()>& statement);

  // The test's result, or true when the test itself failed.
  bool NotFalse(int line, const std::function<bool()>& test);

 private:
  void Report(int line, const std::exception& failure);

  MessageBoxes& boxes_;
  std::string handler_;
  std::function<void()> afterReport_;
};

}  // namespace tindrel
