#pragma once
// The engine singletons a test needs (user folder, log, file manager) inside a sandbox,
// torn down again in the order the application uses.
#include <string>
#include <vector>

#include "engine/log.h"
#include "support/sandbox.h"
#include "support/services.h"

namespace test {

class EngineEnv {
 public:
  // Files the file manager should see must be written before StartFiles().
  EngineEnv() { StartServices(test::Options(kServiceUserFolder | kServiceLog)); }
  ~EngineEnv() { StopServices(); }
  EngineEnv(const EngineEnv&) = delete;
  EngineEnv& operator=(const EngineEnv&) = delete;

  void StartFiles() { StartServices(test::Options(kServiceFiles)); }

  // The log's lines after the header and its blank line, without time stamps.
  std::vector<std::string> LogLines() const {
    std::vector<std::string> all = LogTexts(sandbox.UserFile("LogFile.txt"));
    if (all.size() <= 2) return {};
    return std::vector<std::string>(all.begin() + 2, all.end());
  }

  Sandbox sandbox;
};

}  // namespace test
