#pragma once

#include <windows.h>

#include <string>

namespace tindrel {

// What a screen reader is told of a window beyond what its standard
// accessible object says; an empty text or a zero role leaves the standard
// answer.
struct ScreenReaderText {
  std::wstring name;
  std::wstring description;
  long role = 0;
};

// The answer to WM_GETOBJECT: for the window's client, its standard
// accessible object with the text put in; 0 for any other object or when
// none could be made, so that the window's own procedure answers.
LRESULT AnswerWithDescribedObject(HWND window, WPARAM wParam, LPARAM lParam,
                                  const ScreenReaderText& text);

}  // namespace tindrel
