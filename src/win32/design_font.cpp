#include "win32/design_font.h"

#include <cmath>

#include "win32/utf16.h"

namespace tindrel {

HFONT CreateDesignFont(const FontDesign& font, int dotsPerInch) {
  LOGFONTW description{};
  // Negative: the height of the characters themselves, as points measure it.
  description.lfHeight = -static_cast<LONG>(std::lround(font.points * dotsPerInch / 72.0));
  description.lfWeight = font.weight;
  description.lfCharSet = static_cast<BYTE>(font.charset);
  const std::wstring family = Utf8ToUtf16(font.family);
  family.copy(description.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&description);
}

}  // namespace tindrel
