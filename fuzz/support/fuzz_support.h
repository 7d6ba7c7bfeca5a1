#pragma once
// Shared by the fuzz targets: a scratch working directory for each process, file writes into
// it, and a log that formats every line and keeps none.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace fuzz {

// Makes a fresh folder under TMPDIR (or /tmp) the working directory, the first time only,
// and removes it at exit. Answers its absolute path.
const std::string& ScratchDir();

// Writes the bytes to `path`, replacing the file.
void WriteFile(const std::string& path, const uint8_t* data, size_t size);
inline void WriteFile(const std::string& path, const std::string& text) {
  WriteFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}
void RemoveFile(const std::string& path);

// Opens the game's log on /dev/null: every log line still runs, none is kept.
void QuietLog();

// The game's built working directory (build/game of the main build).
std::string GameDir();
// Makes `entry` of the game's directory (a file or a folder) visible in the working
// directory under the same name, as a symbolic link (its folders made as needed).
void LinkGameEntry(const std::string& entry);
// The bytes of a file of the game's directory; aborts when it cannot be read.
std::string ReadGameFile(const std::string& entry);

// Makes the scratch folder the working directory, links those entries of the game's folder
// into it and starts the services (kService... bits) for the whole run: the log on /dev/null,
// the renderer on the recording device, which keeps no calls so a long run does not grow,
// audio on the recording backend, fonts from Data\Fonts\.
void Start(uint32_t services, std::initializer_list<const char*> gameEntries = {});
// Queues nothing new: draws what the frame queued and ends the scene.
void RenderFrame();
// One GUI frame of that length: the manager updated and drawn, then RenderFrame.
void StepGui(int ms);

// Reads fixed-size values off the front of a fuzz input; zeros once it runs out.
class cInput {
 public:
  cInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  uint16_t Word() { return static_cast<uint16_t>(Byte() | (Byte() << 8)); }
  // The unread rest.
  const uint8_t* Rest() const { return data_ + at_; }
  size_t RestSize() const { return size_ - at_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace fuzz
