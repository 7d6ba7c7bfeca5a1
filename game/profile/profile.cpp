/*
 * Holds one player's state and converts it to and from a binary record. The record is the name
 * with its 0 byte, the difficulty, three furthest levels, the rank bytes by difficulty, the money,
 * then id and status pairs per category, each category closed by id 0. It stores neither a length
 * nor the level count, so the reading constructor and Write must keep the same field order and
 * work with the same level count.
 */
#include "game/profile/profile.h"

#include <algorithm>
#include <cstring>

#include "engine/files.h"
#include "engine/log.h"

namespace {

// Easy opens level 0, Medium and Hard also level 1.
constexpr std::array<int32_t, cProfile::kDifficulties> kNewFurthest = {0, 1, 1};

// Little-endian fields off a record. A field the end of the data cuts short is not taken
// (the caller keeps its new-player value) and marks the record as cut.
class cRecordReader {
 public:
  explicit cRecordReader(cFileData& data) : data_(data) {}

  void Name(std::string& out) {
    // The terminator is looked for before ReadString, which moves the cursor.
    const size_t left = data_.Remaining();
    if (left == 0 || !std::memchr(data_.cursor, 0, left)) Note("cut short");
    data_.ReadString(out);
  }

  template <class T>
  bool Field(T& value) {
    if (data_.Remaining() < sizeof(T)) {
      // The leftover bytes are given up too: with 3 left, a four-byte field fails and the one-byte
      // ranks after it must not pick them up as their own.
      if (data_.cursor) data_.cursor = data_.end;
      Note("cut short");
      return false;
    }
    uint32_t bits = 0;
    // The lowest byte comes first: 2C 01 gives 0x012C, 300. The cast back to T restores the sign,
    // so FF FF read as int16_t is -1.
    for (size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<uint32_t>(data_.cursor[i]) << (8 * i);
    data_.cursor += sizeof(T);
    value = static_cast<T>(bits);
    return true;
  }

  // The first reason found is the one reported.
  void Note(const char* reason) {
    if (!damage_) damage_ = reason;
  }
  const char* Damage() const { return damage_; }

 private:
  cFileData& data_;
  const char* damage_ = nullptr;
};

template <class T>
T Clamped(T value, T low, T high, cRecordReader& in) {
  if (value >= low && value <= high) return value;
  in.Note("values out of range");
  return std::clamp(value, low, high);
}

template <class T>
void Put(std::string& out, T value) {
  // Negative values survive the trip: -2 as int16_t becomes FFFFFFFE and its two low bytes, FE FF,
  // are written.
  const auto bits = static_cast<uint32_t>(value);
  for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

bool ValidCategory(uint8_t category) { return category >= 1 && category <= cProfile::kCategories; }

}  // namespace

cProfile::cProfile(const std::string& playerName, size_t levelCount) : name(playerName) {
  // A level set shorter than the new player's reach still keeps the furthest level inside it.
  for (int d = 0; d < kDifficulties; ++d) {
    furthest[d] = static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(kNewFurthest[d]), levelCount));
    ranks[d].assign(levelCount, 0);
  }
}

// The delegated constructor fills in the new-player values and sizes the rank rows first, so a
// field that cannot be read already has a usable value.
cProfile::cProfile(cFileData& data, size_t levelCount, const char** damage) : cProfile(std::string(), levelCount) {
  cRecordReader in(data);
  in.Name(name);
  int32_t value = 0;
  if (in.Field(value)) difficulty = Clamped(value, 0, kDifficulties - 1, in);
  // The count itself is allowed as a furthest level: with 10 levels a stored 10 stays and 12
  // becomes 10.
  const auto count = static_cast<int32_t>(std::min<size_t>(levelCount, INT32_MAX));
  for (int32_t& level : furthest) {
    if (in.Field(value)) level = Clamped(value, 0, count, in);
  }
  for (std::vector<int8_t>& difficultyRanks : ranks) {
    for (int8_t& rank : difficultyRanks) {
      int8_t stored = 0;
      if (in.Field(stored)) rank = Clamped<int8_t>(stored, 0, kMaxRank, in);
    }
  }
  // Money indexes nothing, so it is taken as stored, negative values included.
  if (in.Field(value)) money = value;
  // Each category ends with id 0; the end of the data ends the open ones too early.
  for (std::map<int16_t, int16_t>& category : items) {
    int16_t id = 0;
    int16_t status = 0;
    while (in.Field(id) && id != 0) {
      if (!in.Field(status)) break;
      // emplace does not overwrite, so the first status of a repeated id is kept.
      if (!category.emplace(id, status).second) in.Note("an item twice");
    }
  }
  if (damage) *damage = in.Damage();
}

bool cProfile::Write(std::FILE* file) const {
  // The extra byte copies the terminating 0 that ends the name in the record.
  std::string out(name.c_str(), name.size() + 1);
  Put(out, difficulty);
  for (int32_t level : furthest) Put(out, level);
  for (const std::vector<int8_t>& difficultyRanks : ranks) {
    for (int8_t rank : difficultyRanks) Put(out, rank);
  }
  Put(out, money);
  for (const std::map<int16_t, int16_t>& category : items) {
    for (const auto& [id, status] : category) {
      Put(out, id);
      Put(out, status);
    }
    // Written for an empty category too; without it the next category's pairs would be read into
    // this one.
    Put(out, int16_t{0});
  }
  return std::fwrite(out.data(), 1, out.size(), file) == out.size();
}

int16_t cProfile::GetItemStatus(uint8_t category, int16_t id) const {
  if (!ValidCategory(category)) return 0;
  // Categories count from 1 and the array from 0.
  const std::map<int16_t, int16_t>& statuses = items[category - 1];
  auto found = statuses.find(id);
  return found == statuses.end() ? 0 : found->second;
}

void cProfile::SetItemStatus(uint8_t category, int16_t id, int16_t status) {
  if (!ValidCategory(category)) {
    LOG_WARNING("Profile %s: no shop category %d for item %d", name.c_str(), category, id);
    return;
  }
  if (id == 0) {
    LOG_WARNING("Profile %s: item id 0 of category %d is not stored", name.c_str(), category);
    return;
  }
  items[category - 1][id] = status;
}

int32_t cProfile::AverageRank(int32_t d) const {
  if (d < 0 || d >= kDifficulties || ranks[d].empty()) return 0;
  uint32_t sum = 0;
  // Bytes are summed as unsigned, so -1 would count as 255. Ranks 3, 2, 2 and 0 give 7 / 4 = 1.
  for (int8_t rank : ranks[d]) sum += static_cast<uint8_t>(rank);
  return static_cast<int32_t>(sum / ranks[d].size());
}

const int8_t* cProfile::RankByte(int32_t d, int32_t index) const {
  if (d < 0 || d >= kDifficulties || index < 0) return nullptr;
  const std::vector<int8_t>& row = ranks[static_cast<size_t>(d)];
  return static_cast<size_t>(index) < row.size() ? &row[static_cast<size_t>(index)] : nullptr;
}

int8_t* cProfile::RankByte(int32_t d, int32_t index) {
  // Casting const away is allowed because this overload runs on a non-const profile. The pointer
  // goes stale if the row is resized.
  return const_cast<int8_t*>(static_cast<const cProfile*>(this)->RankByte(d, index));
}
