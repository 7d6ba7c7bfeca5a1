#pragma once
// A private working directory and documents folder for one test, and small file helpers.
// Nothing a test does through these reaches the real HOME.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace test {

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_.c_str(), old_->c_str(), 1);
    else unsetenv(name_.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// Writes the bytes, making the folders on the way; throws when it cannot.
inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool FileExists(const std::string& path) { return std::filesystem::is_regular_file(path); }

// A temp root holding work/ (the working directory while the sandbox lives), docs/ (the
// documents folder) and home/ (HOME).
class Sandbox {
 public:
  Sandbox() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pellory-test-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back(0);
    if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
    root = buf.data();
    work = root + "/work";
    docs = root + "/docs";
    home = root + "/home";
    std::filesystem::create_directories(work);
    std::filesystem::create_directories(docs);
    std::filesystem::create_directories(home);
    oldCwd_ = std::filesystem::current_path().string();
    std::filesystem::current_path(work);
    docsEnv_.emplace("XDG_DOCUMENTS_DIR", docs.c_str());
    homeEnv_.emplace("HOME", home.c_str());
    configEnv_.emplace("XDG_CONFIG_HOME", (home + "/.config").c_str());
  }
  ~Sandbox() {
    std::error_code ec;
    std::filesystem::current_path(oldCwd_, ec);
    configEnv_.reset();
    homeEnv_.reset();
    docsEnv_.reset();
    std::filesystem::remove_all(root, ec);
  }
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  // The per-user folder the game makes inside the documents folder.
  std::string UserDir() const { return docs + "/Pellory"; }
  std::string UserFile(const std::string& name) const { return UserDir() + "/" + name; }

  std::string root, work, docs, home;

 private:
  std::string oldCwd_;
  std::optional<ScopedEnv> docsEnv_, homeEnv_, configEnv_;
};

// One stored file of an archive built in a test.
struct PakFile {
  std::string name;  // as stored, with '\' separators
  std::string data;
};

inline void AppendU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A well-formed archive: first word, count, directory, then the files in order.
inline std::string BuildPak(const std::vector<PakFile>& files, uint32_t firstWord = 0) {
  size_t directory = 8;
  for (const PakFile& f : files) directory += f.name.size() + 1 + 8;
  std::string out;
  AppendU32(out, firstWord);
  AppendU32(out, static_cast<uint32_t>(files.size()));
  size_t offset = directory;
  for (const PakFile& f : files) {
    out += f.name;
    out.push_back(0);
    AppendU32(out, static_cast<uint32_t>(offset));
    AppendU32(out, static_cast<uint32_t>(f.data.size()));
    offset += f.data.size();
  }
  for (const PakFile& f : files) out += f.data;
  return out;
}

// The lines of a log file with their time stamps cut off ("[hh:mm:ss.mmm]" and the two
// blanks after it); empty lines stay empty.
inline std::vector<std::string> LogTexts(const std::string& path) {
  std::vector<std::string> out;
  std::istringstream in(ReadFile(path));
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() >= 16 && line[0] == '[' && line[13] == ']') line = line.substr(16);
    out.push_back(line);
  }
  return out;
}

}  // namespace test
