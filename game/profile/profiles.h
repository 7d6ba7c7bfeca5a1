#pragma once
// Every player of the game and the one selected, kept in profiles.dat in the user folder:
// the selected player's name and a 0 byte, then one record per player in name order.
#include <map>
#include <memory>
#include <string>

#include "game/profile/profile.h"

class cProfileSet {
 public:
  using Profiles = std::map<std::string, std::unique_ptr<cProfile>>;

  // Profiles sized for a level set of that many levels.
  explicit cProfileSet(size_t levelCount);

  // Reads profiles.dat: the user folder's, else the working directory's or the archives'.
  // A damaged file gives what could be read, one log line, and is kept beside the next save
  // as profiles.dat.damaged. False when there was no file.
  bool Load();
  // Replaces the user folder's profiles.dat (the working directory's without one). Nothing
  // is written before Load has run, so a start that never read the file cannot empty it.
  bool Save();

  bool Has(const std::string& name) const;
  cProfile* Find(const std::string& name) const;
  // Makes that player current; none when there is no such player. Answers the current one.
  cProfile* Select(const std::string& name);
  // A new player, not selected; false when the name is empty or taken.
  bool Add(const std::string& name);
  // False when there is no such player. Deleting the current player leaves none current.
  bool Delete(const std::string& name);
  void Clear();

  cProfile* Current() const { return current_; }
  const Profiles& All() const { return profiles_; }
  size_t Count() const { return profiles_.size(); }
  size_t LevelCount() const { return levelCount_; }

 private:
  void Read(cFileData& data, std::string& currentName);
  bool KeepDamagedCopy(const std::string& path);

  size_t levelCount_;
  Profiles profiles_;  // ordered by the names' bytes
  cProfile* current_ = nullptr;
  bool loaded_ = false;
  // The bytes of a damaged file, until they are kept beside the next save.
  std::string damagedBytes_;
  bool damaged_ = false;
};
