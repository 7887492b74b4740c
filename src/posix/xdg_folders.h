#pragma once

#include <filesystem>

namespace tindrel {

// The user's home folder: $HOME, else the password database's entry, so
// that a program started without HOME still finds the user's files and
// never writes relative to the working folder. Throws std::runtime_error
// when neither names one.
std::filesystem::path HomeFolder();

// The user's XDG base folders: the variable when it holds an absolute path
// (a relative one is ignored, as the XDG rules ask), else the usual folder
// under the home folder.
std::filesystem::path ConfigHome();  // XDG_CONFIG_HOME, ~/.config
std::filesystem::path DataHome();    // XDG_DATA_HOME, ~/.local/share
std::filesystem::path StateHome();   // XDG_STATE_HOME, ~/.local/state

}  // namespace tindrel
