# The platform parts of this build, decided here and nowhere else.
#
# TINDREL_KEYBOARD_BACKENDS
#   The keyboard backends the keyboard choice picks from. Each is the folder
#   src/<name>, whose library tindrel_<name> gives its row of the choice as
#   tindrel::<name>::Backend(), with its tests in tests/<name>. Listed in
#   the order the choice tries them for the session; the last one is taken
#   when no other suits. Adding a backend is adding its name here.
# TINDREL_CONSOLE_KEYBOARD
#   The lock flags of a Linux virtual console (src/console), a keyboard of
#   tindrel-blink only: chosen on a text console with no display, where the
#   window cannot open.
# TINDREL_POSIX
#   The settings file and file system of POSIX systems (src/posix).
# TINDREL_QT_PROGRAM
#   The program tindrel: the Qt window on the keyboard choice and the
#   settings file, one per user and display, with its display tests,
#   benchmarks and package.
# TINDREL_CLI
#   The command-line program tindrel-blink.
# TINDREL_MODULE_DIR
#   Where tindrel-blink's private module is installed, relative to the
#   prefix: a folder of its own in the multiarch library folder, which
#   needs no ldconfig.
# TINDREL_PLATFORM_TEST_SUITES
#   The folders of tests/ that need a platform part, beside those of the
#   keyboard backends.
if(WIN32)
  # The Win32 programs have their keyboard (user32) and settings (registry) built in.
  set(TINDREL_KEYBOARD_BACKENDS "")
  set(TINDREL_POSIX OFF)
elseif(TINDREL_QT)
  # The RemoteDesktop portal's keyboard (on Qt D-Bus) for Wayland sessions.
  set(TINDREL_KEYBOARD_BACKENDS portal x11)
  set(TINDREL_POSIX ON)
else()
  set(TINDREL_KEYBOARD_BACKENDS x11)
  set(TINDREL_POSIX ON)
endif()

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(TINDREL_CONSOLE_KEYBOARD ON)
else()
  set(TINDREL_CONSOLE_KEYBOARD OFF)
endif()

if(TINDREL_QT AND TINDREL_POSIX AND TINDREL_KEYBOARD_BACKENDS)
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
if(TINDREL_CONSOLE_KEYBOARD AND TINDREL_CLI)
  list(APPEND TINDREL_PLATFORM_TEST_SUITES console)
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
