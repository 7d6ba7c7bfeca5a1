#pragma once
// Data file names are written with '\' and in mixed case; on Linux every loose-file open
// goes through this resolver.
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

}  // namespace platform
