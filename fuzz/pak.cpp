// A .pak archive as the game finds it in its working directory: the directory reader, then
// every entry read back through the file manager under its own name and a re-cased one.
#include <cstdlib>
#include <string>

#include "app/services.h"
#include "engine/files.h"
#include "fuzz/support/fuzz_support.h"

namespace {

// The same name as the game's data lists might spell it: other case, other separator.
std::string Respelled(const std::string& name) {
  std::string out = name;
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    else if (c == '\\') c = '/';
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    fuzz::Start(kServiceLog);
    return true;
  }();
  (void)ready;

  fuzz::WriteFile("data.pak", data, size);
  cFileManager files;
  files.Init();
  for (const cArchive& archive : files.Archives()) {
    for (const cArchiveEntry& entry : archive.Entries()) {
      cFileData file;
      if (files.Open(entry.name, file)) {
        std::string text;
        while (file.Remaining()) file.ReadString(text);
      }
      char* buffer = nullptr;
      uint32_t count = 0;
      if (files.Open(Respelled(entry.name), &buffer, count)) {
        // The text form always ends in a 0 past the data.
        if (buffer[count] != 0) std::abort();
        std::free(buffer);
      }
      files.Exists(entry.name);
    }
  }
  return 0;
}
