/*
 * Collects coloured segments as vertex pairs in one fixed array and queues them as a single line
 * list. The order of calls is Reset, AddLine for each segment, then Flush, which passes the count
 * on.
 */
#include "graphics/linebatch.h"

namespace {
// A vertex count must fit the item's 16 bits; keep it even, two vertices a line.
constexpr uint32_t kMaxLineVertices = 65534;
}  // namespace

cLineBatch::cLineBatch(uint32_t maxLines, uint16_t order) {
  // Doubled in 64 bits, because a large maxLines would wrap in 32.
  uint64_t wanted = static_cast<uint64_t>(maxLines) * 2;
  capacity = static_cast<uint32_t>(wanted < kMaxLineVertices ? wanted : kMaxLineVertices);
  lineVertices = new cLineVertex[capacity ? capacity : 1];
  vertexFormat = &LineFormat;
  texture = nullptr;
  primitive = platform::D3DPT_LINELIST;
  orderKey = order;
}

cLineBatch::~cLineBatch() { delete[] lineVertices; }

void cLineBatch::AddLine(const cPoint& a, const cPoint& b, uint32_t colorA, uint32_t colorB) {
  // Tests for both vertices at once, so half a line is never stored.
  if (count + 2 > capacity) return;
  cLineVertex& first = lineVertices[count];
  cLineVertex& second = lineVertices[count + 1];
  first.x = a.x;
  first.y = a.y;
  first.color = colorA;
  second.x = b.x;
  second.y = b.y;
  second.color = colorB;
  count += 2;
}

void cLineBatch::Flush() {
  SetVertices(lineVertices, static_cast<uint16_t>(count));
  if (g_Render) g_Render->AddToLayer(this, layerId);
}
