#include "engine/userfolder.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/paths.h"

cUserFolder* g_UserFolder = nullptr;

namespace {
// Holds the result of every Combine.
char g_pathBuffer[PATH_MAX];

char* CopyText(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

std::string Join(const std::string& folder, const char* file) {
  if (folder.empty()) return file;
  if (folder.back() == '/') return folder + file;
  return folder + "/" + file;
}

// Permissions alone do not tell (root, read-only mounts, ACLs): try making a file.
bool CanWriteIn(const std::string& folder) {
  std::string probe = Join(folder, (".write-probe-" + std::to_string(getpid())).c_str());
  std::FILE* f = std::fopen(probe.c_str(), "w");
  if (!f) return false;
  std::fclose(f);
  std::remove(probe.c_str());
  return true;
}
}  // namespace

cUserFolder::cUserFolder(const char* name) {
  name_ = CopyText(name ? name : "");
  std::string documents;
  if (!platform::GetDocumentsFolder(documents)) return;
  std::string path = Join(documents, name_);
  // A folder that cannot be made or written leaves the game writing into the working directory.
  if (path.size() + 1 < sizeof g_pathBuffer && platform::CreateFolderTree(path) && CanWriteIn(path))
    path_ = CopyText(path);
  else
    refused_ = CopyText(path);
}

cUserFolder::~cUserFolder() {
  std::free(name_);
  std::free(path_);
  std::free(refused_);
}

const char* cUserFolder::Combine(const char* file) {
  if (!file) file = "";
  if (!path_) return file;
  std::string joined = Join(path_, file);
  // A path the buffer cannot hold falls back to the working directory rather than being cut.
  if (joined.size() + 1 > sizeof g_pathBuffer) return file;
  std::memcpy(g_pathBuffer, joined.c_str(), joined.size() + 1);
  return g_pathBuffer;
}
