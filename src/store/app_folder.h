#pragma once
// Where the program keeps its files: the per-user application-data folder plus "scribwell".

#include <filesystem>

namespace scribwell {

// $XDG_DATA_HOME, or ~/.local/share (%APPDATA% on Windows, ~/Library/Application Support on macOS);
// no trailing separator; not created here.
std::filesystem::path GetAppDataFolder();
// GetAppDataFolder() / "scribwell".
std::filesystem::path AppFolder();

// Whether a file can be made in the folder (tried with a file of its own, removed at once): a
// read-only folder or disk, a missing folder and a file in its place all give false.
bool CanWriteInFolder(const std::filesystem::path& folder);

}  // namespace scribwell
