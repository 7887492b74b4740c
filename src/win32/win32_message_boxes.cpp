/*
 * Shows a MessageBoxW owned by the main window; when no caption is given, the title bar shows the
 * application title.
 */
#include "win32/win32_message_boxes.h"

#include "win32/utf16.h"

namespace tindrel {

void Win32MessageBoxes::Show(std::string_view text, std::optional<std::string> caption,
                             uint32_t style) {
  MessageBoxW(owner_, Utf8ToUtf16(text).c_str(),
              Utf8ToUtf16(caption ? *caption : applicationTitle_).c_str(), style);
}

}  // namespace tindrel
