#include "fuzz/support/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/log.h"
#include "engine/userfolder.h"

namespace fuzz {

namespace {
std::string g_scratch;

void RemoveScratch() {
  std::error_code ignored;
  std::filesystem::current_path("/", ignored);
  std::filesystem::remove_all(g_scratch, ignored);
}
}  // namespace

const std::string& ScratchDir() {
  if (!g_scratch.empty()) return g_scratch;
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/pellory-fuzz-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data()) || chdir(buffer.data()) != 0) {
    std::perror("pellory fuzz: scratch folder");
    std::abort();
  }
  g_scratch = std::filesystem::current_path().string();
  std::atexit(RemoveScratch);
  return g_scratch;
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::perror(path.c_str());
    std::abort();
  }
  bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    std::perror(path.c_str());
    std::abort();
  }
}

void RemoveFile(const std::string& path) { std::remove(path.c_str()); }

void QuietLog() {
  // The log puts its file into the user folder when there is one; /dev/null is a full path.
  cUserFolder* folder = g_UserFolder;
  g_UserFolder = nullptr;
  CreateLog("/dev/null", &g_Log);
  g_UserFolder = folder;
}

}  // namespace fuzz
