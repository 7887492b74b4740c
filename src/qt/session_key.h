#pragma once

#include <string>

namespace tindrel {

// The part of the one-instance lock's name that tells desktop sessions
// apart: in a Wayland session its Wayland display, also for a window on
// XWayland; elsewhere the X server this program opened, however its name
// was written (XServerKey: "_0" for ":0", ":00", "unix:0", ":0.1" and
// "localhost:0" alike); in characters that are safe in a file name. Needs
// the QGuiApplication.
std::string SessionKey();

}  // namespace tindrel
