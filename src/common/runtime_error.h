#pragma once

#include <stdexcept>
#include <string>

namespace tindrel {

// A failure with a runtime-style description, as the error report quotes it.
class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(const std::string& description) : std::runtime_error(description) {}
};

inline RuntimeError TypeMismatch() { return RuntimeError("Type mismatch"); }
inline RuntimeError Overflow() { return RuntimeError("Overflow"); }
inline RuntimeError DivisionByZero() { return RuntimeError("Division by zero"); }
inline RuntimeError InvalidPropertyValue() { return RuntimeError("Invalid property value"); }
inline RuntimeError InvalidPicture() { return RuntimeError("Invalid picture"); }

}  // namespace tindrel
