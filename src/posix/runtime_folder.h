#pragma once

#include <filesystem>

namespace tindrel {

// The user's folder for files that live as long as the session:
// $XDG_RUNTIME_DIR when it is an absolute path; otherwise a folder of this
// user's own in $TMPDIR (or /tmp), made private on first use. Either is
// checked to be a folder that this user owns and no one else may enter, so
// that no other user can put or take a name in it. Throws
// std::runtime_error with a sentence for the user when that folder cannot be
// made or is not this user's alone.
std::filesystem::path UserRuntimeFolder();

}  // namespace tindrel
