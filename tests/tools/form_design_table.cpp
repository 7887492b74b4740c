// Prints the window's design as JSON, for the tests and benchmarks that
// drive the real program from outside and need to know where to click:
//   {"client": [width, height],
//    "controls": {"Name": [left, top, width, height], ...}}
// in twips, each control's rectangle relative to the client area.
#include <iostream>

#include "window/form_design.h"

int main() {
  using namespace tindrel;
  const WindowDesign& window = Form1Design();
  std::cout << "{\"client\": [" << window.clientWidth << ", " << window.clientHeight
            << "],\n \"controls\": {";
  const char* separator = "\n  ";
  for (const ControlDesign& control : Form1Controls()) {
    const TwipsRect rect = ClientRect(control);
    // Control names are identifiers: nothing in them needs escaping.
    std::cout << separator << '"' << control.name << "\": [" << rect.left << ", " << rect.top
              << ", " << rect.width << ", " << rect.height << ']';
    separator = ",\n  ";
  }
  std::cout << "}}\n";
}
