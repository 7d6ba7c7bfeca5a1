#pragma once
// One tutorial page: a text and its pictures, shown while the tutorial is at its step.
#include <cstdint>
#include <string>
#include <vector>

class TiXmlElement;
class cSprite;

struct cDetail {
  int16_t number = 0;  // the step at which it is shown
  std::string text;
  float x = 0.0f;
  float y = 0.0f;
  std::vector<cSprite*> sprites;  // owned by the level

  // Fills the page from a DETAIL element; false at the first missing value. The pictures made
  // before a failure stay in `sprites` for the caller to delete with the page.
  bool Read(const TiXmlElement* element);
  // Steps every picture's frame animation by `ms`; a picture without one does not change.
  void Animate(int32_t ms);
};

// Deletes the pictures of every page and empties the list.
void DeleteDetails(std::vector<cDetail>& details);
