#pragma once

#include <QIcon>

class QWidget;

namespace tindrel {

// The program's own icon in every size it was rendered at, from the
// embedded pixels.
QIcon ProgramIcon();

// Gives a top-level window the program's icon, before it is shown. On X11
// the window's _NET_WM_ICON is set straight from the embedded pixels:
// through QIcon, Qt would first draw each size into a pixmap and convert it
// back, several milliseconds of the window's opening. Elsewhere the window
// gets ProgramIcon().
void GiveProgramIcon(QWidget& window);

}  // namespace tindrel
