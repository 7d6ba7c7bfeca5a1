#pragma once
// Files and folders: data file names are written with '\' and in mixed case, so every
// loose-file open goes through the resolver here; and the user's documents folder.
#include <string>
#include <vector>

namespace platform {

// The path of the regular file that `name` means ('\' read as '/', each component matched
// without regard to letter case); empty when there is none. Relative names are relative to
// the working directory.
std::string ResolveFile(const std::string& name);

// The regular files of a directory whose names end in `suffix` (letter case ignored),
// sorted by name without regard to letter case.
std::vector<std::string> ListFiles(const std::string& directory, const std::string& suffix);

// The user's documents folder: $XDG_DOCUMENTS_DIR, else the XDG_DOCUMENTS_DIR entry of
// ~/.config/user-dirs.dirs, else $HOME/Documents. False when none can be found.
bool GetDocumentsFolder(std::string& path);
// Creates a folder and its parents; true when it exists afterwards.
bool CreateFolderTree(const std::string& path);

// Writes the folder that holds `path` to disk. A file written beside the old one and renamed
// over it is safe only once its folder is: until then a power cut may bring back the old
// name, or none. True when synced, or when the file system has no way to sync a folder;
// false with errno set when it failed.
bool SyncFolderOf(const std::string& path);

}  // namespace platform
