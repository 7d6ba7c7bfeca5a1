#pragma once
// profiles.dat written by hand, and the sandbox the profile tests read and write it in.
#include <cstdint>
#include <string>
#include <vector>

#include "support/engine_env.h"

namespace test {

inline void I16(std::string& out, int16_t v) {
  const auto bits = static_cast<uint16_t>(v);
  out.push_back(static_cast<char>(bits & 0xFF));
  out.push_back(static_cast<char>(bits >> 8));
}
inline void I32(std::string& out, int32_t v) { AppendU32(out, static_cast<uint32_t>(v)); }
inline void Name(std::string& out, const std::string& name) { out.append(name.c_str(), name.size() + 1); }

// One record in the file's layout; items per category 1 to 3 as {id, status} pairs.
struct RecordBytes {
  std::string name;
  int32_t difficulty = 0;
  std::vector<int32_t> furthest = {0, 1, 1};
  std::vector<std::vector<int8_t>> ranks = {{}, {}, {}};
  int32_t money = 0;
  std::vector<std::vector<std::pair<int16_t, int16_t>>> items = {{}, {}, {}};

  std::string Bytes() const {
    std::string out;
    Name(out, name);
    I32(out, difficulty);
    for (int32_t f : furthest) I32(out, f);
    for (const auto& r : ranks)
      for (int8_t b : r) out.push_back(static_cast<char>(b));
    I32(out, money);
    for (const auto& category : items) {
      for (const auto& [id, status] : category) {
        I16(out, id);
        I16(out, status);
      }
      I16(out, 0);
    }
    return out;
  }
};

// A user folder, a log and the file manager, with profiles.dat at hand.
class ProfileEnv : public EngineEnv {
 public:
  ProfileEnv() { StartFiles(); }
  std::string Path() const { return sandbox.UserFile("profiles.dat"); }
  void Write(const std::string& bytes) const { WriteFile(Path(), bytes); }
  std::string Read() const { return ReadFile(Path()); }
};

}  // namespace test
