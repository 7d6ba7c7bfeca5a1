#pragma once
// The one way the game replaces a file of its own (settings, players, scores): the new
// contents go to a temporary file beside the old one, are flushed and synced, and the
// temporary file is renamed over the old one; then the folder is synced. A save that fails
// logs "Can't save <path> (<reason>)." and leaves the old file as it was.
#include <cstdio>
#include <functional>
#include <string>

// `write` puts the contents into the open file and answers false when it could not.
bool SaveFileSafely(const std::string& path, const std::function<bool(std::FILE*)>& write);
bool SaveFileSafely(const std::string& path, const std::string& bytes);

// The system calls behind a save, each failing as the system call does (errno set).
struct cSaveCalls {
  int (*flush)(std::FILE* file);
  int (*sync)(int descriptor);
  int (*rename)(const char* from, const char* to);
  bool (*syncFolder)(const std::string& path);
};

// The system's own calls.
cSaveCalls SystemSaveCalls();

// Swaps in other calls while it lives, so a test can make one step of a save fail.
class cScopedSaveCalls {
 public:
  explicit cScopedSaveCalls(const cSaveCalls& calls);
  ~cScopedSaveCalls();
  cScopedSaveCalls(const cScopedSaveCalls&) = delete;
  cScopedSaveCalls& operator=(const cScopedSaveCalls&) = delete;

 private:
  cSaveCalls old_;
};
