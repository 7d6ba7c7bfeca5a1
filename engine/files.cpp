/*
 * Finds data files by name and loads them whole into malloc'd memory. Init lists the .pak archives
 * and keeps just their directories; each later read resolves the name again, tries a loose file
 * first and then opens the archive that lists it. ReadWhole does this for the Open overloads,
 * which differ in who owns the buffer and whether a zero byte follows it. Damaged or missing input
 * ends in a log line and a false result. The global manager must be created before user files can
 * be opened.
 */
#include "engine/files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/log.h"
#include "engine/userfolder.h"
#include "platform/paths.h"

cFileManager* g_FileManager = nullptr;

namespace {

// Reads exactly `count` bytes; a short read is a failure.
bool ReadExact(std::FILE* f, void* out, size_t count) { return std::fread(out, 1, count, f) == count; }

bool ReadU32(std::FILE* f, uint32_t& out) {
  uint8_t b[4];
  if (!ReadExact(f, b, 4)) return false;
  // Low byte first whatever the machine: 2C 01 00 00 gives 300.
  out = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
        (static_cast<uint32_t>(b[3]) << 24);
  return true;
}

// Leaves the stream at the start, which cArchive::Open needs because it reads the header right
// after. Failure gives -1.
int64_t FileLength(std::FILE* f) {
  if (std::fseek(f, 0, SEEK_END) != 0) return -1;
  long length = std::ftell(f);
  if (std::fseek(f, 0, SEEK_SET) != 0) return -1;
  return length;
}

// Reads a whole stream range into a new buffer with `extra` zero bytes after it.
uint8_t* ReadRange(std::FILE* f, int64_t offset, uint32_t size, size_t extra) {
  if (std::fseek(f, static_cast<long>(offset), SEEK_SET) != 0) return nullptr;
  size_t total = static_cast<size_t>(size) + extra;
  // malloc(0) may return null, so an empty file asks for one byte and null keeps meaning failure.
  uint8_t* buffer = static_cast<uint8_t*>(std::malloc(total ? total : 1));
  if (!buffer) return nullptr;
  if (!ReadExact(f, buffer, size)) {
    std::free(buffer);
    return nullptr;
  }
  std::memset(buffer + size, 0, extra);
  return buffer;
}

char FoldChar(char c) {
  if (c == '/') return '\\';
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  return c;
}

}  // namespace

cFileData::~cFileData() { Free(); }

void cFileData::Free() {
  std::free(data);
  data = cursor = end = nullptr;
  size = 0;
}

void cFileData::Assign(uint8_t* bytes, uint32_t count) {
  // The old data goes first, so `bytes` must not be the buffer already held.
  Free();
  data = cursor = bytes;
  end = bytes + count;
  size = count;
}

void cFileData::ReadString(std::string& out) {
  out.clear();
  while (cursor && cursor < end) {
    char c = static_cast<char>(*cursor++);
    if (c == 0) return;
    out.push_back(c);
  }
}

// The layout is two 32-bit numbers, the second being the entry count, then for each entry its
// name, a 0 byte, offset and size. On damage the result is false, but the entries read so far stay
// and can still be found.
bool cArchive::Open() {
  entries_.clear();
  std::FILE* f = std::fopen(fileName_.c_str(), "rb");
  if (!f) {
    LOG_INFO("cArchive::Open(). Can't find file %s.", fileName_.c_str());
    return false;
  }
  int64_t length = FileLength(f);
  bool ok = ReadU32(f, firstWord_) && ReadU32(f, count_);
  if (!ok) {
    LOG_ERROR("cArchive::Open(). Damaged archive %s: no directory.", fileName_.c_str());
    std::fclose(f);
    return false;
  }
  // The count comes from the file: read entries while the file has bytes for them
  // instead of trusting it with an allocation.
  int64_t position = 8;
  for (uint32_t i = 0; i < count_; ++i) {
    // The smallest entry is an empty name's 0 byte and two numbers.
    if (length - position < 9) {
      ok = false;
      break;
    }
    cArchiveEntry entry;
    int c;
    while ((c = std::fgetc(f)) != EOF && c != 0) entry.name.push_back(static_cast<char>(c));
    if (c == EOF || !ReadU32(f, entry.offset) || !ReadU32(f, entry.size)) {
      ok = false;
      break;
    }
    // Counts the name, its 0 byte and two 4-byte numbers: a 5-letter name moves on by 14.
    position += static_cast<int64_t>(entry.name.size()) + 9;
    entries_.push_back(std::move(entry));
  }
  std::fclose(f);
  if (!ok) {
    LOG_ERROR("cArchive::Open(). Damaged archive %s: %u entries announced, %u read.", fileName_.c_str(), count_,
              static_cast<unsigned>(entries_.size()));
  }
  return ok;
}

// Stored names are only lower-cased, while the asked name also has its slashes turned into
// backslashes: "Data/Bird.PNG" finds "data\bird.png". Of duplicate entries the first wins.
const cArchiveEntry* cArchive::Find(const char* name) const {
  if (!name) return nullptr;
  size_t n = std::strlen(name);
  for (const cArchiveEntry& e : entries_) {
    if (e.name.size() != n) continue;
    size_t i = 0;
    for (; i < n; ++i) {
      char stored = e.name[i];
      char stored_folded = (stored >= 'A' && stored <= 'Z') ? static_cast<char>(stored - 'A' + 'a') : stored;
      if (stored_folded != FoldChar(name[i])) break;
    }
    if (i == n) return &e;
  }
  return nullptr;
}

void cFileManager::Init() {
  archives_.clear();
  for (const std::string& file : platform::ListFiles(".", ".pak")) archives_.emplace_back(file);
  // The result is not looked at, so a damaged archive still serves the entries it gave.
  for (cArchive& a : archives_) a.Open();
}

std::string cFileManager::ResolveOnDisk(const std::string& name) const { return platform::ResolveFile(name); }

bool cFileManager::ExistsOnDisk(const std::string& name) const {
  std::string path = platform::ResolveFile(name);
  if (path.empty()) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

bool cFileManager::Exists(const std::string& name) const {
  if (ExistsOnDisk(name)) return true;
  for (const cArchive& a : archives_)
    if (a.Find(name.c_str())) return true;
  return false;
}

namespace {

// The whole named file with `extra` zero bytes after it; the byte count in `size`.
uint8_t* ReadWhole(const std::vector<cArchive>& archives, const std::string& name, size_t extra, uint32_t& size) {
  std::string path = platform::ResolveFile(name);
  if (!path.empty()) {
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
      int64_t length = FileLength(f);
      uint8_t* buffer = nullptr;
      // Leaves room for `extra`, so length plus padding still fits in 32 bits.
      if (length >= 0 && length <= static_cast<int64_t>(UINT32_MAX - extra)) {
        buffer = ReadRange(f, 0, static_cast<uint32_t>(length), extra);
      }
      std::fclose(f);
      if (buffer) {
        size = static_cast<uint32_t>(length);
        return buffer;
      }
      // A loose file that opens but cannot be read ends the search; the archives are not tried in
      // its place. A bad archive entry, in contrast, lets the loop below go on to the next
      // archive.
      LOG_ERROR("cFileManager::Open(). Can't read %s.", name.c_str());
      return nullptr;
    }
  }
  for (const cArchive& a : archives) {
    const cArchiveEntry* entry = a.Find(name.c_str());
    if (!entry) continue;
    std::FILE* f = std::fopen(a.FileName().c_str(), "rb");
    if (!f) {
      LOG_ERROR("cFileManager::Open(). Can't find pak-file %s.", a.FileName().c_str());
      continue;
    }
    int64_t length = FileLength(f);
    uint8_t* buffer = nullptr;
    // Widened to 64 bits, since offset FFFFFFF0 plus size 20 (hex) would wrap to 10 and pass. A
    // length of -1 fails here as well.
    if (static_cast<int64_t>(entry->offset) + static_cast<int64_t>(entry->size) <= length) {
      buffer = ReadRange(f, entry->offset, entry->size, extra);
    }
    std::fclose(f);
    if (buffer) {
      size = entry->size;
      return buffer;
    }
    LOG_ERROR("cFileManager::Open(). Damaged entry %s in pak-file %s.", name.c_str(), a.FileName().c_str());
  }
  LOG_ERROR("cFileManager::Open(). Can't find %s.", name.c_str());
  return nullptr;
}

}  // namespace

bool cFileManager::Open(const std::string& name, cFileData& target) const {
  // Emptied first, so after a failure the target holds no old data.
  target.Free();
  uint32_t size = 0;
  uint8_t* bytes = ReadWhole(archives_, name, 0, size);
  if (!bytes) return false;
  target.Assign(bytes, size);
  return true;
}

bool cFileManager::Open(const std::string& name, char** buffer, uint32_t& size) const {
  if (!buffer) return false;
  *buffer = nullptr;
  // The extra zero byte ends the text for use as a C string; `size` is written only on success.
  uint8_t* bytes = ReadWhole(archives_, name, 1, size);
  if (!bytes) return false;
  *buffer = reinterpret_cast<char*>(bytes);
  return true;
}

bool cFileManager::Open(const std::string& name, char** buffer) const {
  uint32_t size = 0;
  return Open(name, buffer, size);
}

bool CreateFileManager() {
  delete g_FileManager;
  g_FileManager = new cFileManager();
  g_FileManager->Init();
  return true;
}

void DestroyFileManager() {
  delete g_FileManager;
  g_FileManager = nullptr;
}

std::string UserFilePath(const std::string& name) {
  return g_UserFolder ? g_UserFolder->Combine(name.c_str()) : name;
}

bool OpenUserFile(const std::string& name, cFileData& target) {
  if (!g_FileManager) return false;
  if (g_UserFolder && g_UserFolder->Path()) {
    const std::string path = g_UserFolder->Combine(name.c_str());
    // If the user's copy exists but cannot be read, the search goes on with the plain data name.
    if (g_FileManager->Exists(path) && g_FileManager->Open(path, target)) return true;
  }
  return g_FileManager->Exists(name) && g_FileManager->Open(name, target);
}
