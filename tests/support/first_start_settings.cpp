// Prints what a first start of tindrel stores, one key=value line per key,
// for the tests that drive the real program from outside. The argument is
// the decimal separator (default ".").
#include <iostream>

#include "first_start.h"

int main(int argc, char** argv) {
  for (const auto& [key, text] : tindrel::testing::FirstStartWrites(argc > 1 ? argv[1] : "."))
    std::cout << key << '=' << text << '\n';
}
