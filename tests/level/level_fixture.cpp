/*
 * Gives the level tests a readable log and a level they can fill by hand. cTempLog creates a
 * temporary folder, starts the log service on a file inside it and reads that file back on
 * request, while cTestLevel adds area cells to the main list as objects or blocks. The services
 * are global, so they run exactly as long as the cTempLog lives. The free functions link nodes,
 * collect positions and print directions.
 */
#include "level/level_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.h"
#include "engine/userfolder.h"
#include "level/objects/areacell.h"
#include "level/graph/waypoint.h"
#include "support/services.h"

cTempLog::cTempLog() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pellory-level-XXXXXX").string();
  // mkdtemp overwrites the X characters in place, so it needs a writable, null-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const char* made = mkdtemp(buffer.data());
  // EXPECT is used because ASSERT returns from the function, which a constructor doesn't allow.
  EXPECT_NE(made, nullptr);
  // An empty name after a failure tells the destructor that there is no folder to remove.
  dir_ = made ? made : "";
  logPath_ = dir_ + "/LogFile.txt";
  // With no user folder the log takes the name as its path.
  EXPECT_EQ(g_UserFolder, nullptr);
  cServiceOptions options = test::Options(kServiceLog);
  options.logName = logPath_;
  EXPECT_TRUE(StartServices(options));
}

cTempLog::~cTempLog() {
  // The log file lies in the folder, so the service stops before the folder is deleted.
  StopServices();
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
}

std::vector<std::string> cTempLog::Lines() const {
  std::vector<std::string> lines;
  std::ifstream in(logPath_);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

int cTempLog::Count(const std::string& tail) const {
  // "[hh:mm:ss.mmm]" comes first on every line.
  constexpr size_t kStamp = 14;
  int count = 0;
  for (const std::string& line : Lines()) {
    // The length is tested first because compare throws when its start lies past the end of the
    // line.
    if (line.size() >= kStamp && line.compare(kStamp, std::string::npos, tail) == 0) ++count;
  }
  return count;
}

std::string cTempLog::WriteFile(const std::string& name, const std::string& text) const {
  std::string path = dir_ + "/" + name;
  // Opening truncates, so writing an existing name replaces its content and an empty text empties
  // it. The stream closes on return, before the caller uses the path.
  std::ofstream out(path, std::ios::binary);
  out << text;
  return path;
}

// The level deletes every node its objects hold, listed in the graph or not.
cTestLevel::~cTestLevel() = default;

cAreaCell* cTestLevel::AddObject(float left, float top, float right, float bottom, eDirection direction) {
  auto* cell = new cAreaCell();
  cell->SetRect(left, top, right, bottom);
  // The node gets a direction but no position, and it isn't put into `waypoints`; the loader or
  // the builder does both.
  auto* node = new cWaypoint();
  node->SetDirection(direction);
  cell->SetWaypoint(node);
  level.mainList.push_back(cell);
  return cell;
}

cAreaCell* cTestLevel::AddBlock(float left, float top, float right, float bottom) {
  auto* cell = new cAreaCell();
  cell->SetRect(left, top, right, bottom);
  cell->SetBlock(1);
  level.mainList.push_back(cell);
  return cell;
}

// The index counts every cell of the main list, blocks included, and must be below its size.
cWaypoint* cTestLevel::NodeOf(size_t entry) const { return level.mainList[entry]->GetWaypoint(); }

std::vector<cWaypoint*> cTestLevel::NodesAt(float x, float y) const {
  std::vector<cWaypoint*> found;
  for (cWaypoint* node : level.waypoints) {
    cPoint p = node->GetPosition();
    // Exact comparison: a node off by a fraction isn't found.
    if (p.x == x && p.y == y) found.push_back(node);
  }
  return found;
}

void PrintTo(eDirection direction, std::ostream* out) {
  // There is no default case, so a value outside the four falls through and is printed as its
  // number.
  switch (direction) {
    case eDirection::Left: *out << "left"; return;
    case eDirection::Right: *out << "right"; return;
    case eDirection::Up: *out << "up"; return;
    case eDirection::Down: *out << "down"; return;
  }
  *out << "side " << static_cast<int>(direction);
}

void Link(cWaypoint* a, cWaypoint* b, unsigned length) {
  // Lengths are cut to 16 bits, so 65536 would become 0.
  a->AddLink(b, static_cast<uint16_t>(length));
  b->AddLink(a, static_cast<uint16_t>(length));
}

std::vector<cPoint> Positions(const std::vector<cWaypoint*>& nodes) {
  std::vector<cPoint> out;
  for (const cWaypoint* node : nodes) out.push_back(node->GetPosition());
  return out;
}
