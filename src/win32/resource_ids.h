#pragma once

// Shared by the resource script and the code that loads its resources.
#define TINDREL_PROGRAM_ICON 1
