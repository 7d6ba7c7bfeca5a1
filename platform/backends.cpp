/*
 * Keeps the one set of installed backends in a function-local static, built on first use.
 */
#include "platform/backends.h"

namespace platform {

namespace {
Backends& Installed() {
  static Backends backends;
  return backends;
}
}  // namespace

void InstallBackends(const Backends& backends) { Installed() = backends; }
const Backends& InstalledBackends() { return Installed(); }

}  // namespace platform
