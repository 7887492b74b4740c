#pragma once

#include <cstdio>
#include <cstdlib>

namespace tindrel::fuzzing {

// A broken property: libFuzzer records the input that broke it.
inline void Require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}

}  // namespace tindrel::fuzzing
