#pragma once

#include <cstdio>
#include <string_view>

namespace tindrel {

// tindrel-blink writes through C's streams: the standard C++ streams build
// themselves and their locale at every start of a program that links them,
// 0.4 to 0.8 ms of the 6 ms to its first toggle, for a few lines at most.
inline void WriteText(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace tindrel
