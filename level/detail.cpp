/*
 * Loads tutorial pages from XML, animates their pictures and deletes them. Read checks each value
 * before using it and stops at the first one missing, so a page may be left half filled. The
 * pictures are raw pointers that DeleteDetails has to free.
 */
#include "level/detail.h"

#include <tinyxml.h>

#include <algorithm>

#include "characters/loadhelpers.h"
#include "graphics/sprite.h"

namespace {
constexpr uint32_t kPageLayer = 4;

// Every two-character "\n" of the file is a real line break.
std::string WithLineBreaks(const char* text) {
  // At a backslash that ends the text, p[1] is the terminating zero, so the test fails and the
  // backslash is copied as it is.
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (p[0] == '\\' && p[1] == 'n') {
      out += '\n';
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}
}  // namespace

bool cDetail::Read(const TiXmlElement* element) {
  int step = 0;
  if (!ReadRequiredInt(element, "Number", step)) return false;
  // Clamped before narrowing, so 40000 becomes 32767 instead of wrapping to a negative step.
  number = static_cast<int16_t>(std::clamp(step, -32768, 32767));
  const TiXmlElement* area = element->FirstChildElement("TEXTAREA");
  if (!area) return false;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  if (!ReadRequiredInt(area, "X", left) || !ReadRequiredInt(area, "Y", top) || !ReadRequiredInt(area, "CX", width) ||
      !ReadRequiredInt(area, "CY", height))
    return false;
  const char* words = area->Attribute("Text");
  if (!words) return false;
  text = WithLineBreaks(words);
  x = static_cast<float>(left);
  y = static_cast<float>(top);

  // Gathered first because the order keys count down from the total: three pictures get 3, 2 and
  // 1.
  std::vector<const TiXmlElement*> graphs;
  for (const TiXmlElement* graph = element->FirstChildElement("GRAPH"); graph;
       graph = graph->NextSiblingElement("GRAPH"))
    graphs.push_back(graph);
  // The first picture is drawn first, the last one on top.
  uint16_t order = static_cast<uint16_t>(graphs.size());
  for (const TiXmlElement* graph : graphs) {
    int px = 0;
    int py = 0;
    const char* file = graph->Attribute("Sprite");
    if (!ReadRequiredInt(graph, "XDim", px) || !ReadRequiredInt(graph, "YDim", py) || !file) return false;
    auto* sprite = new cSprite;
    // Listed before anything else is done with it, so a later failure still leaves it where
    // DeleteDetails finds it.
    sprites.push_back(sprite);
    sprite->Load(file);
    sprite->SetPositionXY(static_cast<float>(px), static_cast<float>(py));
    sprite->layerId = kPageLayer;
    sprite->item.orderKey = order--;
  }
  return true;
}

void cDetail::Animate(int32_t ms) {
  for (cSprite* sprite : sprites) {
    if (sprite->GetAnimation()) sprite->animator.Advance(ms);
  }
}

// cDetail has no destructor of its own, so clearing the list alone would leak the pictures.
void DeleteDetails(std::vector<cDetail>& details) {
  for (cDetail& detail : details) {
    for (cSprite* sprite : detail.sprites) delete sprite;
  }
  details.clear();
}
