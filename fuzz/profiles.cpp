// profiles.dat of any bytes read for a level set of 0 to 5 levels (the first input byte),
// saved, read and saved again: the second save must give the first one's bytes, since a
// saved file is whole and reads back as it was written.
#include <cstdlib>
#include <string>

#include "app/services.h"
#include "fuzz/support/fuzz_support.h"
#include "game/profile/profiles.h"

namespace {

std::string ReadBack() {
  std::string bytes;
  if (std::FILE* file = std::fopen("profiles.dat", "rb")) {
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, n);
    std::fclose(file);
  }
  return bytes;
}

// Reads the file in the working directory and writes it again; the bytes written.
std::string LoadAndSave(size_t levels) {
  cProfileSet set(levels);
  set.Load();
  for (const auto& entry : set.All()) {
    for (int d = -1; d <= cProfile::kDifficulties; ++d) {
      const int32_t average = entry.second->AverageRank(d);
      if (average < 0 || average > cProfile::kMaxRank) std::abort();
    }
    if (entry.second->ranks[0].size() != levels) std::abort();
  }
  if (!set.Save()) std::abort();
  return ReadBack();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    fuzz::Start(kServiceLog | kServiceFiles);
    return true;
  }();
  (void)ready;

  fuzz::cInput input(data, size);
  const size_t levels = input.Byte() % 6;
  fuzz::RemoveFile("profiles.dat.damaged");
  fuzz::WriteFile("profiles.dat", input.Rest(), input.RestSize());
  const std::string first = LoadAndSave(levels);
  const std::string second = LoadAndSave(levels);
  if (first != second) std::abort();
  return 0;
}
