#pragma once
// The game's levels in play order, from Data\LevelSet.xml: LEVEL elements at the top level
// of the document. A level's place in the list is its index everywhere (profiles' rank
// bytes, the level selection, the shop's zones).
#include <memory>
#include <string>
#include <vector>

#include "graphics/resource.h"

class TiXmlElement;

class cLevelInfo {
 public:
  // "Name", "Path", "ImgInfo" and "Upgrade" are required: one missing gives an empty text
  // (no picture) and a warning, and the entry keeps its place. "Hint" and "Info" may be missing.
  explicit cLevelInfo(const TiXmlElement& element);

  std::string name;     // shown in the level selection and the HUD
  std::string path;     // the level file
  cResourceRef preview;  // the level selection's picture; the null texture when missing
  std::string upgrade;  // the level's own shop items
  std::string hint;     // the prize panel's hint on the level-start screen
  std::string info;     // the level-start screen's description
};

class cLevelSet {
 public:
  // A missing or malformed file gives a set without levels.
  explicit cLevelSet(const std::string& fileName);
  ~cLevelSet();
  cLevelSet(const cLevelSet&) = delete;
  cLevelSet& operator=(const cLevelSet&) = delete;

  size_t Count() const { return levels.size(); }
  // Null for an index outside the set.
  const cLevelInfo* Get(int index) const;

  std::vector<std::unique_ptr<cLevelInfo>> levels;
};
