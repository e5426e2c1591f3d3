#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Where the player's data lives: the preference store and the log file.
// Chosen by, first to last: the --data-dir flag, VELMORA_DATA_DIR,
// $XDG_DATA_HOME/velmora, ~/.local/share/velmora. In a browser: --data-dir,
// else /data, the folder the page keeps in IndexedDB.
std::filesystem::path ResolveDataDirectory(const std::string& flagValue);

// Says that a write meant to last (a committed preference, a replaced file)
// has finished in the data folder. A desktop disk has it already; in a
// browser the folder lives in memory and is copied to IndexedDB soon after,
// writes close together sharing one copy. Any thread.
void DataWritten();

// Creates the folder if needed and checks that files can be written there.
// On failure returns false with a message for the player in `error`.
bool PrepareDataDirectory(const std::filesystem::path& directory, std::string& error);

}  // namespace platform
