/*
 * Maps file names written with backslashes and in any letter case onto the names the file system
 * really holds, lists folders by suffix, and finds, creates and syncs folders. Name lookup tries
 * the exact spelling first and falls back to folder listings held in one process-wide cache, which
 * is compared with the folder's current stat result at each use. The folder functions at the end
 * keep no state and ask the environment and the file system afresh on each call.
 */
#include "platform/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>

namespace platform {

namespace {

std::string Lower(std::string s) {
  // The inner cast is needed because std::tolower is undefined for negative values other than EOF,
  // which bytes above 127 become where char is signed.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

struct Listing {
  dev_t device = 0;
  ino_t inode = 0;
  struct timespec mtime{};
  std::map<std::string, std::string> byLowerName;  // first name in sorted order wins
};

// Keyed by the directory as named, which is relative to a working directory that may change;
// the device, inode and modification time tell whether a listing still describes it.
std::map<std::string, Listing>& Cache() {
  static std::map<std::string, Listing> cache;
  return cache;
}

// `st` has to be taken before the folder is read: a change made during the read then normally
// shows up as a different time at the next lookup and forces another read.
void ReadListing(const std::string& dir, const struct stat& st, Listing& listing) {
  listing.byLowerName.clear();
  listing.device = st.st_dev;
  listing.inode = st.st_ino;
  listing.mtime = st.st_mtim;
  if (DIR* d = opendir(dir.c_str())) {
    std::vector<std::string> names;
    while (dirent* e = readdir(d)) names.emplace_back(e->d_name);
    closedir(d);
    std::sort(names.begin(), names.end());
    // emplace keeps an entry that is already there, so of README.TXT and Readme.txt the upper-case
    // name wins, whatever order readdir gave them in.
    for (const std::string& n : names) listing.byLowerName.emplace(Lower(n), n);
  }
}

std::string Child(const std::string& dir, const std::string& name) {
  return dir == "/" ? "/" + name : dir + "/" + name;
}

bool Exists(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0;
}

// The real name of `component` in `dir`, matched without regard to case; empty when none.
std::string FindInDirectory(const std::string& dir, const std::string& component) {
  struct stat st{};
  if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::string();
  Listing& listing = Cache()[dir];
  bool fresh = false;
  // An empty map marks a new cache entry or a read that failed, so neither is taken for a folder
  // without a match.
  if (listing.device != st.st_dev || listing.inode != st.st_ino || listing.mtime.tv_sec != st.st_mtim.tv_sec ||
      listing.mtime.tv_nsec != st.st_mtim.tv_nsec || listing.byLowerName.empty()) {
    ReadListing(dir, st, listing);
    fresh = true;
  }
  const std::string key = Lower(component);
  auto it = listing.byLowerName.find(key);
  // Modification times are coarse (a clock tick): a file made in the same tick as the
  // listing is not in it. A miss, or a name that has gone, reads the directory again.
  if (!fresh && (it == listing.byLowerName.end() || !Exists(Child(dir, it->second)))) {
    ReadListing(dir, st, listing);
    it = listing.byLowerName.find(key);
  }
  return it == listing.byLowerName.end() ? std::string() : it->second;
}

bool IsRegular(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string ResolveFile(const std::string& name) {
  if (name.empty()) return std::string();
  std::string path = name;
  std::replace(path.begin(), path.end(), '\\', '/');
  // A trailing separator names a folder, never a file.
  if (path.back() == '/') return std::string();
  if (IsRegular(path)) return path;

  // Walk the components, matching each without regard to case.
  bool absolute = path[0] == '/';
  // Stays empty for a relative name until its first component is found, which keeps the result
  // relative as well.
  std::string resolved = absolute ? "/" : "";
  size_t pos = absolute ? 1 : 0;
  // The last component moves pos to size + 1, which ends the loop. With data/sky.tga on disk,
  // "Data\Sky.TGA" first finds "data" in ".", then "sky.tga" in "data", and gives "data/sky.tga".
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    std::string component = path.substr(pos, next - pos);
    pos = next + 1;
    if (component.empty() || component == ".") continue;
    std::string dir = resolved.empty() ? "." : resolved;
    std::string real;
    // Kept as it stands, so the system resolves the parent itself, also behind a symbolic link.
    if (component == "..") {
      real = component;
    } else {
      struct stat st{};
      std::string direct = (resolved.empty() ? "" : (resolved == "/" ? "/" : resolved + "/")) + component;
      // An exact match costs one stat and wins over other spellings; the listing is consulted only
      // after a miss. The choice is final: later components are looked up only beneath it.
      real = stat(direct.c_str(), &st) == 0 ? component : FindInDirectory(dir, component);
    }
    if (real.empty()) return std::string();
    if (resolved.empty()) resolved = real;
    else if (resolved == "/") resolved += real;
    else resolved += "/" + real;
  }
  // The walk also accepts folders, so the last component is checked here. A name such as "."
  // leaves `resolved` empty, which fails this check too.
  return IsRegular(resolved) ? resolved : std::string();
}

// Returns bare names without the directory. The directory itself is opened as given, without
// ResolveFile's matching, and one that cannot be opened gives an empty list.
std::vector<std::string> ListFiles(const std::string& directory, const std::string& suffix) {
  std::vector<std::string> out;
  DIR* d = opendir(directory.empty() ? "." : directory.c_str());
  if (!d) return out;
  std::string lowSuffix = Lower(suffix);
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    // The length test comes first because the subtraction is unsigned and would wrap for a name
    // shorter than the suffix.
    if (n.size() < lowSuffix.size() || Lower(n.substr(n.size() - lowSuffix.size())) != lowSuffix) continue;
    std::string full = (directory.empty() ? std::string() : directory + "/") + n;
    if (!IsRegular(full)) continue;
    out.push_back(n);
  }
  closedir(d);
  // Names that differ only in case fall back to byte order, so the result does not depend on the
  // order readdir gave.
  std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
    std::string la = Lower(a), lb = Lower(b);
    return la != lb ? la < lb : a < b;
  });
  return out;
}

namespace {
bool IsDirectory(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Reads XDG_DOCUMENTS_DIR="$HOME/..." from user-dirs.dirs.
bool ReadUserDirs(const std::string& home, std::string& out) {
  // A variable that is set but empty counts as unset.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string file = (config && *config) ? std::string(config) : home + "/.config";
  file += "/user-dirs.dirs";
  std::ifstream in(file);
  std::string line;
  const std::string key = "XDG_DOCUMENTS_DIR=";
  while (std::getline(in, line)) {
    if (line.compare(0, key.size(), key) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // With a home of /home/me, "$HOME/Papers" becomes "/home/me/Papers".
    if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
    // The first matching entry decides: an unusable one ends the search with `out` untouched, and
    // the caller goes on to its default.
    if (value.empty() || value[0] != '/') return false;
    out = value;
    return true;
  }
  return false;
}
}  // namespace

// Only works out the path; the folder may not exist yet. A relative XDG_DOCUMENTS_DIR is passed
// over, and without an absolute HOME the remaining sources cannot be used.
bool GetDocumentsFolder(std::string& path) {
  const char* env = std::getenv("XDG_DOCUMENTS_DIR");
  if (env && *env == '/') {
    path = env;
    return true;
  }
  const char* home = std::getenv("HOME");
  if (!home || *home != '/') return false;
  if (ReadUserDirs(home, path)) return true;
  path = std::string(home) + "/Documents";
  return true;
}

bool CreateFolderTree(const std::string& path) {
  if (path.empty()) return false;
  // Starts at 1 so that a leading slash does not yield an empty part. "a/b/c" tries "a", "a/b" and
  // "a/b/c", parents first, as mkdir makes one level at a time.
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      std::string part = path.substr(0, i);
      // The result of mkdir is not needed: if another process made the folder first, the final
      // check still succeeds.
      if (!IsDirectory(part)) mkdir(part.c_str(), 0755);
    }
  }
  return IsDirectory(path);
}

bool SyncFolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  // "save/a.dat" gives "save", "a.dat" gives "." and "/a.dat" gives "/".
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;  // some file systems cannot
  // close may overwrite errno, and the caller is promised the one from fsync.
  const int saved = errno;
  close(fd);
  errno = saved;
  return ok;
}

}  // namespace platform
