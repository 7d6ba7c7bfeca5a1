#pragma once
// One player: name, difficulty, how far each difficulty goes, the best rank of every level,
// money and the shop items' states; and the record it keeps in profiles.dat.
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

class cFileData;

class cProfile {
 public:
  static constexpr int kDifficulties = 3;  // 0 Easy, 1 Medium, 2 Hard
  static constexpr int kCategories = 3;    // shop categories 1 Zone, 2 Backs, 3 Labels
  static constexpr int kMaxRank = 3;

  // A new player who may choose level 0 in Easy and levels 0 and 1 in Medium and Hard.
  cProfile(const std::string& name, size_t levelCount);
  // Reads one record at the data's cursor and moves the cursor past it. A record the data
  // cuts short keeps the new-player values for what is missing, and values that would index
  // past their tables are brought into range; either way `damage` gets the reason.
  cProfile(cFileData& data, size_t levelCount, const char** damage = nullptr);

  // Appends the record; false when the file refused the bytes.
  bool Write(std::FILE* file) const;

  // The stored status (0 closed, 1 for sale, 2 owned, 3 owned and applied); 0 when the id
  // is not stored in that category.
  int16_t GetItemStatus(uint8_t category, int16_t id) const;
  // Stores the status, adding the id when needed. Id 0 would end its category in the file
  // and categories past 3 do not exist: both are refused with a warning.
  void SetItemStatus(uint8_t category, int16_t id, int16_t status);

  // The rank bytes of that difficulty summed and divided by the level count (truncated);
  // 0 for a level set without levels or a difficulty out of range.
  int32_t AverageRank(int32_t difficulty) const;

  // The best rank byte of that difficulty and level; null outside the player's rows.
  int8_t* RankByte(int32_t difficulty, int32_t index);
  const int8_t* RankByte(int32_t difficulty, int32_t index) const;

  std::string name;
  std::array<int32_t, kDifficulties> furthest{};
  int32_t difficulty = 0;
  std::array<std::vector<int8_t>, kDifficulties> ranks;
  int32_t money = 0;
  // Per category 1 to 3 (index 0 to 2): item id to status, in increasing signed id order.
  std::array<std::map<int16_t, int16_t>, kCategories> items;
};
