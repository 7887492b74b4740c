#pragma once

#include <string>

namespace tindrel {

// The part of the one-instance lock's name that tells desktop sessions
// apart: in a Wayland session its Wayland display, also for a window on
// XWayland; elsewhere the display this program opened, whatever it was
// called by ("_0" for ":0", "unix:0", ":0.1" and "localhost:0" alike,
// since all screens of a display share one keyboard); in characters that
// are safe in a file name. Needs the QGuiApplication.
std::string SessionKey();

}  // namespace tindrel
