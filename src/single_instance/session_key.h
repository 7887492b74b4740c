#pragma once

#include <QString>

namespace tindrel {

// The part of the lock's and socket's names that tells desktop sessions
// apart: in a Wayland session its Wayland display, also for a window on
// XWayland; elsewhere the X display ("_0" for ":0", screen numbers
// dropped, since all screens of a display share one keyboard); reduced to
// characters that are safe in a file name.
QString SessionKey(const QString& platformName);

}  // namespace tindrel
