#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Where the player's data lives: the preference store and the log file.
// Chosen by, first to last: the --data-dir flag, VELMORA_DATA_DIR,
// $XDG_DATA_HOME/velmora, ~/.local/share/velmora.
std::filesystem::path ResolveDataDirectory(const std::string& flagValue);

// Creates the folder if needed and checks that files can be written there.
// On failure returns false with a message for the player in `error`.
bool PrepareDataDirectory(const std::filesystem::path& directory, std::string& error);

}  // namespace platform
