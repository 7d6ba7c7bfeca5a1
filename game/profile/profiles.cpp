#include "game/profile/profiles.h"

#include "engine/files.h"
#include "engine/log.h"
#include "engine/safe_save.h"

namespace {

const char kFileName[] = "profiles.dat";

}  // namespace

cProfileSet::cProfileSet(size_t levelCount) : levelCount_(levelCount) {}

bool cProfileSet::Load() {
  Clear();
  loaded_ = true;
  damaged_ = false;
  damagedBytes_.clear();
  cFileData data;
  if (!OpenUserFile(kFileName, data)) return false;
  std::string currentName;
  Read(data, currentName);
  Select(currentName);
  return true;
}

void cProfileSet::Read(cFileData& data, std::string& currentName) {
  const char* damage = nullptr;
  const auto note = [&damage](const char* reason) {
    if (!damage) damage = reason;
  };
  if (data.Remaining() > 0) {
    const size_t before = data.Remaining();
    data.ReadString(currentName);
    // The name ran to the end of the data without its 0 byte.
    if (data.Remaining() + currentName.size() == before) note("cut short");
  }
  while (data.Remaining() > 0) {
    const char* recordDamage = nullptr;
    auto profile = std::make_unique<cProfile>(data, levelCount_, &recordDamage);
    if (recordDamage) note(recordDamage);
    // No player has an empty name: an empty one would read as "nobody selected".
    if (profile->name.empty()) {
      note("a record without a name");
      continue;
    }
    // The later record of a name wins; the earlier one is kept only in the damaged copy.
    std::unique_ptr<cProfile>& slot = profiles_[profile->name];
    if (slot) note("a name twice");
    slot = std::move(profile);
  }
  if (!damage) return;
  LOG_WARNING("profiles.dat is damaged (%s): %d players read", damage, static_cast<int>(profiles_.size()));
  damaged_ = true;
  damagedBytes_.assign(reinterpret_cast<const char*>(data.data), data.size);
}

bool cProfileSet::KeepDamagedCopy(const std::string& path) {
  if (!damaged_) return true;
  if (!SaveFileSafely(path + ".damaged", damagedBytes_)) return false;
  damaged_ = false;
  damagedBytes_.clear();
  damagedBytes_.shrink_to_fit();
  return true;
}

bool cProfileSet::Save() {
  if (!loaded_) return false;
  const std::string path = UserFilePath(kFileName);
  // The damaged original is the only copy of what could not be read: never write over it
  // before it is kept.
  if (!KeepDamagedCopy(path)) return false;
  return SaveFileSafely(path, [this](std::FILE* file) {
    const std::string currentName = current_ ? current_->name : std::string();
    if (std::fwrite(currentName.c_str(), 1, currentName.size() + 1, file) != currentName.size() + 1) return false;
    for (const auto& entry : profiles_) {
      if (!entry.second->Write(file)) return false;
    }
    return true;
  });
}

bool cProfileSet::Has(const std::string& name) const { return profiles_.count(name) != 0; }

cProfile* cProfileSet::Find(const std::string& name) const {
  auto found = profiles_.find(name);
  return found == profiles_.end() ? nullptr : found->second.get();
}

cProfile* cProfileSet::Select(const std::string& name) {
  current_ = Find(name);
  return current_;
}

bool cProfileSet::Add(const std::string& name) {
  if (name.empty() || Has(name)) return false;
  profiles_.emplace(name, std::make_unique<cProfile>(name, levelCount_));
  return true;
}

bool cProfileSet::Delete(const std::string& name) {
  auto found = profiles_.find(name);
  if (found == profiles_.end()) return false;
  if (current_ == found->second.get()) current_ = nullptr;
  profiles_.erase(found);
  return true;
}

void cProfileSet::Clear() {
  current_ = nullptr;
  profiles_.clear();
}
