# The platform parts of this build, decided here and nowhere else.
#
# TINDREL_KEYBOARD_BACKENDS
#   The keyboard backends both programs' keyboard choices pick from. Each is the folder
#   src/<name>, whose library tindrel_<name> gives its row of the choice as
#   tindrel::<name>::Backend(), with its tests in tests/<name>. Listed in
#   the order the choice tries them for the session; the last one is taken
#   when no other suits. Adding a backend is adding its name here.
# TINDREL_TEXT_CONSOLE_KEYBOARD_BACKENDS
#   Those of them that suit only a text console with no display, where the
#   window cannot open: tindrel-blink alone offers them.
# TINDREL_WINDOW_KEYBOARD_BACKENDS
#   The backends of the window's keyboard choice: the list without those.
# TINDREL_POSIX
#   The settings file and file system of POSIX systems (src/posix).
# TINDREL_QT_PROGRAM
#   The program tindrel: the Qt window on the keyboard choice and the
#   settings file, one per user and display, with its display tests,
#   benchmarks and package.
# TINDREL_CLI
#   The command-line program tindrel-blink.
# TINDREL_MODULE_DIR
#   Where the programs' private module (the portal keyboard) is installed,
#   relative to the prefix: a folder of its own in the multiarch library
#   folder, which needs no ldconfig.
# TINDREL_PLATFORM_TEST_SUITES
#   The folders of tests/ that need a platform part, beside those of the
#   keyboard backends.
set(TINDREL_KEYBOARD_BACKENDS "")
if(WIN32)
  # The Win32 programs have their keyboard (user32) and settings (registry) built in.
  set(TINDREL_POSIX OFF)
else()
  if(TINDREL_QT)
    # The RemoteDesktop portal's keyboard (on Qt D-Bus) for Wayland sessions.
    list(APPEND TINDREL_KEYBOARD_BACKENDS portal)
  endif()
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    # The lock flags of a Linux virtual console.
    list(APPEND TINDREL_KEYBOARD_BACKENDS console)
  endif()
  list(APPEND TINDREL_KEYBOARD_BACKENDS x11)
  set(TINDREL_POSIX ON)
endif()

set(TINDREL_TEXT_CONSOLE_KEYBOARD_BACKENDS console)
set(TINDREL_WINDOW_KEYBOARD_BACKENDS ${TINDREL_KEYBOARD_BACKENDS})
list(REMOVE_ITEM TINDREL_WINDOW_KEYBOARD_BACKENDS ${TINDREL_TEXT_CONSOLE_KEYBOARD_BACKENDS})

# The program tindrel needs the x11 backend's library: its line for a display
# it cannot open names the X display as that backend does.
if(TINDREL_QT AND TINDREL_POSIX AND "x11" IN_LIST TINDREL_WINDOW_KEYBOARD_BACKENDS)
  set(TINDREL_QT_PROGRAM ON)
else()
  set(TINDREL_QT_PROGRAM OFF)
endif()

if(TINDREL_KEYBOARD_BACKENDS OR TINDREL_WIN32)
  set(TINDREL_CLI ON)
else()
  set(TINDREL_CLI OFF)
endif()

if(CMAKE_LIBRARY_ARCHITECTURE)
  set(TINDREL_MODULE_DIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/tindrel)
else()
  set(TINDREL_MODULE_DIR lib/tindrel)
endif()

set(TINDREL_PLATFORM_TEST_SUITES "")
if(TINDREL_POSIX)
  list(APPEND TINDREL_PLATFORM_TEST_SUITES posix)
endif()
if(TINDREL_KEYBOARD_BACKENDS)
  list(APPEND TINDREL_PLATFORM_TEST_SUITES keyboard_choice cli)
endif()
if(TINDREL_QT)
  list(APPEND TINDREL_PLATFORM_TEST_SUITES icon)
endif()
if(TINDREL_QT_PROGRAM)
  # e2e before system: the system tests use its X probe.
  list(APPEND TINDREL_PLATFORM_TEST_SUITES gui e2e system package instance)
endif()
if(NOT WIN32)
  # The Windows programs, cross-built by scripts/build-windows, under Wine.
  list(APPEND TINDREL_PLATFORM_TEST_SUITES wine)
endif()
