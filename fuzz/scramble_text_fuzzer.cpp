// ScrambleText in Windows-1252 over arbitrary bytes, UTF-8 or not, with a
// key that is not empty: one character out per character in, the output is
// the plain UTF-8 of page codes, and taking the key off again gives the
// input's codes in the page.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "common/utf8.h"
#include "fuzz_check.h"
#include "shell/file_helpers.h"
#include "shell/windows_1252.h"

namespace tindrel::fuzzing {
namespace {

class CountingPump : public EventPump {
 public:
  void PumpEvents(double) override { ++calls; }
  size_t calls = 0;
};

// The text's characters as page codes; a broken byte counts as one.
std::vector<uint8_t> PageCodes(std::string_view text, const AnsiCodePage& page) {
  std::vector<uint8_t> codes;
  for (size_t pos = 0; pos < text.size();)
    codes.push_back(page.FromUnicode(NextCharacter(text, pos)));
  return codes;
}

std::string Utf8OfCodes(const std::vector<uint8_t>& codes, const AnsiCodePage& page) {
  std::string text;
  for (uint8_t code : codes) AppendUtf8(text, page.ToUnicode(code));
  return text;
}

void CheckScramble(std::string_view text, std::string_view key) {
  const Windows1252 page;
  CountingPump pump;
  const std::string scrambled = ScrambleText(text, key, page, pump);

  const auto textCodes = PageCodes(text, page);
  const auto keyCodes = PageCodes(key, page);
  const auto scrambledCodes = PageCodes(scrambled, page);
  Require(scrambledCodes.size() == textCodes.size(), "one character out per character in");
  Require(pump.calls == textCodes.size(), "events run once per character");
  Require(scrambled == Utf8OfCodes(scrambledCodes, page), "the output is the UTF-8 of page codes");
  for (size_t i = 0; i < textCodes.size(); ++i) {
    int restored = scrambledCodes[i] - keyCodes[i % keyCodes.size()];
    if (restored < 0) restored += 255;
    // A sum above 255 loses 255, so codes 0 and 255 come back alike.
    Require(restored % 255 == textCodes[i] % 255, "taking the key off gives the input's code");
  }
}

}  // namespace
}  // namespace tindrel::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  const std::string key = provider.ConsumeRandomLengthString(64);
  if (key.empty()) return 0;
  tindrel::fuzzing::CheckScramble(provider.ConsumeRemainingBytesAsString(), key);
  return 0;
}
