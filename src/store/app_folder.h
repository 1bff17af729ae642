#pragma once
// Where the program keeps its files: the per-user application-data folder plus "scribwell".

#include <filesystem>

namespace scribwell {

// $XDG_DATA_HOME, or ~/.local/share (%APPDATA% on Windows, ~/Library/Application Support on macOS);
// no trailing separator; not created here.
std::filesystem::path GetAppDataFolder();
// GetAppDataFolder() / "scribwell".
std::filesystem::path AppFolder();

}  // namespace scribwell
