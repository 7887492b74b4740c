#pragma once

#include <cstdint>

namespace tindrel {

// The system's single-byte ("ANSI") code page.
class AnsiCodePage {
 public:
  virtual ~AnsiCodePage() = default;
  // The character's code; a character the page lacks becomes '?'.
  virtual uint8_t FromUnicode(char32_t character) const = 0;
  virtual char32_t ToUnicode(uint8_t code) const = 0;
};

}  // namespace tindrel
