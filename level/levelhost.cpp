/*
 * Holds one process-wide pointer that starts null and is simply overwritten.
 */
#include "level/levelhost.h"

namespace {
cLevelHost* g_host = nullptr;
}  // namespace

cLevelHost* GetLevelHost() { return g_host; }
void SetLevelHost(cLevelHost* host) { g_host = host; }
