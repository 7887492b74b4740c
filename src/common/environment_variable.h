#pragma once

#include <cstdlib>
#include <string>

namespace tindrel {

// The value of an environment variable; empty when it is not set.
inline std::string EnvironmentVariable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace tindrel
