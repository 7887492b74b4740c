#pragma once

#include "ports/ansi_code_page.h"

namespace tindrel {

// Windows-1252, the ANSI code page of western Windows systems, which the
// program uses where the platform has no ANSI code page of its own.
class Windows1252 : public AnsiCodePage {
 public:
  uint8_t FromUnicode(char32_t character) const override;
  char32_t ToUnicode(uint8_t code) const override;
};

}  // namespace tindrel
