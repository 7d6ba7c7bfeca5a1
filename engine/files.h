#pragma once
// Data files by relative name: a loose file in the working directory wins, then the
// directories of the .pak archives found there, first archive first.
#include <cstdint>
#include <string>
#include <vector>

// An owning byte buffer with a read cursor.
class cFileData {
 public:
  cFileData() = default;
  virtual ~cFileData();
  cFileData(const cFileData&) = delete;
  cFileData& operator=(const cFileData&) = delete;

  // Text at the cursor up to a 0 byte (the cursor moves past it) or the end of the data.
  void ReadString(std::string& out);
  // Frees the data; the object is empty afterwards.
  void Free();
  // Takes ownership of a malloc'd buffer.
  void Assign(uint8_t* bytes, uint32_t count);
  size_t Remaining() const { return static_cast<size_t>(end - cursor); }

  uint8_t* data = nullptr;
  uint8_t* cursor = nullptr;
  uint8_t* end = nullptr;
  uint32_t size = 0;
};

struct cArchiveEntry {
  std::string name;
  uint32_t offset = 0;
  uint32_t size = 0;
};

class cArchive {
 public:
  explicit cArchive(std::string fileName) : fileName_(std::move(fileName)) {}
  // Reads the directory.
  bool Open();
  const cArchiveEntry* Find(const char* name) const;
  const std::string& FileName() const { return fileName_; }
  const std::vector<cArchiveEntry>& Entries() const { return entries_; }

 private:
  std::string fileName_;
  uint32_t firstWord_ = 0;
  uint32_t count_ = 0;
  std::vector<cArchiveEntry> entries_;
};

class cFileManager {
 public:
  // Lists and reads every archive of the working directory.
  void Init();
  bool Exists(const std::string& name) const;
  bool ExistsOnDisk(const std::string& name) const;
  bool Open(const std::string& name, cFileData& target) const;
  // A new malloc'd buffer of size + 1 bytes ending in 0; the caller frees it.
  bool Open(const std::string& name, char** buffer) const;
  // As Open, also giving the byte count of the buffer (without the final 0).
  bool Open(const std::string& name, char** buffer, uint32_t& size) const;
  // The path of a loose file as it lies on disk (case and separators resolved); empty when none.
  std::string ResolveOnDisk(const std::string& name) const;
  const std::vector<cArchive>& Archives() const { return archives_; }

 private:
  std::vector<cArchive> archives_;
};

extern cFileManager* g_FileManager;

bool CreateFileManager();
void DestroyFileManager();

// The game's own files (players, scores): written into the user folder, or the working
// directory without one; read from the user folder's copy first, then by the data name (a loose
// file, then the archives). Asked for with Exists first, so a first start logs nothing.
std::string UserFilePath(const std::string& name);
bool OpenUserFile(const std::string& name, cFileData& target);
