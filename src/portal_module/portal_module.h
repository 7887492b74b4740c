#pragma once

// The function of the module tindrel-portal that gives its keyboard, which
// the caller owns.
#define TINDREL_OPEN_PORTAL_KEYBOARD TindrelOpenPortalKeyboard
