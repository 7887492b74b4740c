#pragma once

#include "ports/ansi_code_page.h"

namespace tindrel {

// The system's ANSI code page (CP_ACP).
class SystemCodePage : public AnsiCodePage {
 public:
  uint8_t FromUnicode(char32_t character) const override;
  char32_t ToUnicode(uint8_t code) const override;
};

}  // namespace tindrel
