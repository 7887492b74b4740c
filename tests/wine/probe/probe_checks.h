#pragma once

#include <string>

namespace tindrel::probe {

// The user32 backend toggles and restores each lock.
void RunKeyboardChecks();

// The registry store keeps every settings key: writes them, reads them back
// and prints "key=value" lines for the independent look with reg.exe.
void RunSettingsChecks();

// Prints the stored value of one key (or "<missing>").
void PrintSetting(const std::string& key);

// Starts the command on a console of its own, presses Ctrl+C there once a
// line comes on standard input, and prints "ended CODE" (or "running" when
// it did not end within 10 s). Returns the probe's exit status.
int SendControlC(const std::string& commandLine);

// Prints "ready STATE" once its own window has the focus, then "Caps Lock
// STATE" for each change of Caps Lock that window sees, for the seconds.
void WatchCapsLock(double seconds);

// Drives the running tindrel.exe: real clicks on Start and Stop, the Caps
// Lock light, and a window that keeps answering while it blinks.
void RunWindowChecks();

// Then a double click on Stop Blinking, which stops once, and a close while
// Caps Lock blinks, which puts it back.
void RunStopAndCloseChecks();

// Blinks, then logs off: the window puts Caps Lock back and ends.
void RunEndSessionChecks();

// Looks at the running tindrel.exe on the screen: every checkbox's and
// frame's caption stands out from its background.
void RunContrastChecks();

// Reads the running tindrel.exe as a screen reader does: the window is a
// dialog, every control has a name, and the number fields and the ? button
// the names and descriptions written for them.
void RunAccessibilityChecks();

// Tabs through the fields below tindrel.exe's client area: a hint where
// each lies names it and shows its text as it is typed, and goes when the
// focus leaves them.
void RunUnseenFieldHintChecks();

}  // namespace tindrel::probe
