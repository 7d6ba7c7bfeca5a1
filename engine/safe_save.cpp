#include "engine/safe_save.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/log.h"
#include "platform/paths.h"

namespace {

int SystemFlush(std::FILE* file) { return std::fflush(file); }
int SystemSync(int descriptor) { return fsync(descriptor); }
int SystemRename(const char* from, const char* to) { return std::rename(from, to); }
bool SystemSyncFolder(const std::string& path) { return platform::SyncFolderOf(path); }

// Constant-initialised, so a save made while statics are built already has its calls.
cSaveCalls g_calls = {SystemFlush, SystemSync, SystemRename, SystemSyncFolder};

bool Fail(const std::string& path, int why) {
  LOG_ERROR("Can't save %s (%s).", path.c_str(), std::strerror(why));
  return false;
}

}  // namespace

cSaveCalls SystemSaveCalls() { return {SystemFlush, SystemSync, SystemRename, SystemSyncFolder}; }

cScopedSaveCalls::cScopedSaveCalls(const cSaveCalls& calls) : old_(g_calls) { g_calls = calls; }

cScopedSaveCalls::~cScopedSaveCalls() { g_calls = old_; }

bool SaveFileSafely(const std::string& path, const std::function<bool(std::FILE*)>& write) {
  const std::string temp = path + ".tmp";
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (!file) return Fail(path, errno);
  // The first step that fails gives the reason; later ones must not overwrite it.
  errno = 0;
  bool ok = write(file) && !std::ferror(file);
  ok = ok && g_calls.flush(file) == 0;
  ok = ok && g_calls.sync(fileno(file)) == 0;
  int why = errno;
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    why = errno;
  }
  if (ok && g_calls.rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    why = errno;
  }
  if (!ok) {
    std::remove(temp.c_str());
    return Fail(path, why ? why : EIO);
  }
  // The rename is on disk only once the folder is.
  if (!g_calls.syncFolder(path)) return Fail(path, errno);
  return true;
}

bool SaveFileSafely(const std::string& path, const std::string& bytes) {
  return SaveFileSafely(path, [&bytes](std::FILE* file) {
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  });
}
