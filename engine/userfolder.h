#pragma once
// The per-user folder ("Pellory" in the documents folder) where the game writes its files.

class cUserFolder {
 public:
  explicit cUserFolder(const char* name);
  ~cUserFolder();
  cUserFolder(const cUserFolder&) = delete;
  cUserFolder& operator=(const cUserFolder&) = delete;

  // The path of a file in the folder, in a shared buffer that the next call overwrites.
  // Without a folder the bare file name comes back (the working directory).
  const char* Combine(const char* file);
  // Null when the documents folder was unavailable, or the folder could not be made or written.
  const char* Path() const { return path_; }
  const char* Name() const { return name_; }
  // The folder that was wanted but could not be made or written; null otherwise.
  const char* Refused() const { return refused_; }

 private:
  char* name_ = nullptr;
  char* path_ = nullptr;
  char* refused_ = nullptr;
};

extern cUserFolder* g_UserFolder;
