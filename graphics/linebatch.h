#pragma once
// A render item of coloured, untextured line segments (debug outlines), drawn in layer 0.
#include <cstdint>

#include "engine/geometry.h"
#include "graphics/render.h"

class cLineBatch : public cRenderItem {
 public:
  cLineBatch(uint32_t maxLines, uint16_t order);
  ~cLineBatch();
  cLineBatch(const cLineBatch&) = delete;
  cLineBatch& operator=(const cLineBatch&) = delete;

  void Reset() { count = 0; }
  // Lines beyond the capacity are ignored.
  void AddLine(const cPoint& a, const cPoint& b, uint32_t colorA, uint32_t colorB);
  // Queues the lines written since the last Reset for the next frame.
  void Flush();

  uint32_t layerId = 0;
  cLineVertex* lineVertices = nullptr;
  uint32_t capacity = 0;
  uint32_t count = 0;
};
