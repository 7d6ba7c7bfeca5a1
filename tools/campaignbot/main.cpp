// campaignbot: plays the game's levels headless with a careful player and prints one row per
// level and difficulty. Exits 1 when a level is lost or does not load.
//
//   campaignbot [--levels A-B[,C...]] [--difficulty easy|medium|hard[,...]] [--seeds N] [--steps]
//               [--trace] [--game DIR]
//
// --seeds N plays every row with the seeds 1 to N and shows the lowest score; --steps adds the
// tutorial's steps of that run; --trace writes every mouse operation to stderr. Levels beyond
// the set are left out with a note.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bot.h"
#include "engine/timer.h"
#include "game/levelset.h"
#include "graphics/render.h"
#include "layoutcheck.h"
#include "level/level.h"
#include "platform/audio_recording.h"
#include "support/headless_game.h"
#include "support/level_host.h"

namespace {

// Play time moves by this step whatever the real clock says, so the limit below comes to 1,200,000
// / 20 = 60,000 frames.
constexpr int32_t kFrameMs = 20;
// A level still running after this long is lost.
constexpr int32_t kLimitMs = 20 * 60 * 1000;
const char* const kDifficulties[] = {"easy", "medium", "hard"};
const char* const kRanks[] = {"-", "Goal", "Expert", "Master"};

struct cOptions {
  std::vector<int> levels;  // 1-based; empty: every level of the set
  std::vector<int> difficulties{0, 1, 2};
  int seeds = 1;
  bool steps = false;
  bool trace = false;
  std::string game = PELLORY_GAME_DIR;
};

// The defaults describe a level that did not load: Play returns them untouched when Load fails.
// `prize` keeps its dash when the level has no prize to hold or lose.
struct cResult {
  bool loaded = false;
  bool won = false;
  bool finished = false;
  int32_t score = 0;
  int16_t rank = 0;
  int32_t seconds = 0;
  std::string prize = "-";
  std::vector<int16_t> steps;
  std::vector<std::string> faults;
};

void Usage() {
  std::fprintf(stderr,
               "usage: campaignbot [--levels A-B[,C...]] [--difficulty easy|medium|hard[,...]] [--seeds N] [--steps]"
               " [--game DIR]\n");
}

// "A-B", "A" and lists of them joined by commas.
bool ParseLevels(const std::string& text, std::vector<int>& out) {
  size_t start = 0;
  // The `<=` lets an empty last part be looked at, so "4," is refused because strtol finds no
  // digit after the comma. Order and repeats are kept: "1-3,2" gives 1, 2, 3, 2, and level 2 is
  // played twice.
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const size_t dash = part.find('-');
    char* end = nullptr;
    const long a = std::strtol(part.c_str(), &end, 10);
    if (end == part.c_str() || a < 1) return false;
    long b = a;
    // strtol has stopped at the dash, so `a` is already the lower end. The upper end must be read
    // to its last character and must not be below `a`: "7-5" is refused, "5-5" is one level.
    if (dash != std::string::npos) {
      const std::string rest = part.substr(dash + 1);
      b = std::strtol(rest.c_str(), &end, 10);
      if (end == rest.c_str() || *end || b < a) return false;
    } else if (*end) {
      return false;
    }
    for (long n = a; n <= b; ++n) out.push_back(static_cast<int>(n));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return !out.empty();
}

bool ParseOptions(int argc, char** argv, cOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    // An option that needs a value but stands last fails its `hasValue` test, falls through to the
    // final else and is refused like an unknown one.
    if (arg == "--levels" && hasValue) {
      if (!ParseLevels(argv[++i], options.levels)) return false;
    } else if (arg == "--difficulty" && hasValue) {
      // One name, or several joined by commas.
      const std::string names = std::string(argv[++i]) + ",";
      // The names given replace the default of all three. With the comma added above, the last
      // name ends like the others, so "easy,hard," yields 0 and 2. An empty or unknown name
      // refuses the whole command line.
      options.difficulties.clear();
      for (size_t start = 0, comma; (comma = names.find(',', start)) != std::string::npos; start = comma + 1) {
        const std::string name = names.substr(start, comma - start);
        int found = -1;
        for (int d = 0; d < 3; ++d)
          if (name == kDifficulties[d]) found = d;
        if (found < 0) return false;
        options.difficulties.push_back(found);
      }
    } else if (arg == "--seeds" && hasValue) {
      options.seeds = std::atoi(argv[++i]);
      if (options.seeds < 1) return false;
    } else if (arg == "--steps") {
      options.steps = true;
    } else if (arg == "--trace") {
      options.trace = true;
    } else if (arg == "--game" && hasValue) {
      options.game = argv[++i];
    } else {
      return false;
    }
  }
  return true;
}

// Plays one level once and copies what the row needs out of `level` before returning, because the
// next call loads into the same object.
cResult Play(cLevel& level, test::RecordingHost& host, const std::string& path, int difficulty, int seed, bool trace) {
  cResult result;
  // Seeding comes before Load so that rand calls made while loading also repeat for the same seed.
  srand(static_cast<unsigned>(seed));
  // The host is shared by all runs, and an entry left in `finished` would end the loop below
  // before its first frame.
  host.finished.clear();
  host.tips.clear();
  if (!level.Load(path)) return result;
  result.loaded = true;
  level.SetDifficulty(static_cast<int16_t>(difficulty));
  // Noted before the first frame, so the answer does not depend on what play does to the prize.
  const bool hasPrize = level.prize.type != -1;
  result.faults = LayoutFaults(level);
  // The timer gets the same fixed step by which `now` advances, so the bot's time and the frame
  // time stay together.
  FrameTimer.frameMs = kFrameMs;
  FrameTimer.frameSeconds = kFrameMs / 1000.0;
  cCampaignBot bot(level);
  bot.trace = trace;
  result.steps.push_back(level.tutorialStep);
  // Runs until the host is told of an end or the limit is reached. The bot moves first, so it
  // decides on the state the previous update left.
  for (int32_t now = 0; now < kLimitMs && host.finished.empty(); now += kFrameMs) {
    bot.Frame(now);
    level.Update();
    // Drawn as in the game, onto a device that keeps nothing.
    level.Draw();
    g_Render->BeginScene();
    g_Render->Flush();
    g_Render->EndScene();
    // Only changes are kept: steps 0, 0, 1, 1, 2 over five frames become 0, 1, 2. The push before
    // the loop makes back() valid.
    if (level.tutorialStep != result.steps.back()) result.steps.push_back(level.tutorialStep);
  }
  result.finished = !host.finished.empty();
  // front() is read only when there is an entry; a run stopped by the limit has none and counts as
  // lost.
  result.won = result.finished && host.finished.front();
  result.score = level.GetScore();
  result.rank = level.GetRank();
  result.seconds = level.GetElapsedSeconds();
  if (hasPrize) {
    int32_t type = 0, value = 0, open = 0, typeValue = 0;
    result.prize = level.GetPrize(type, value, open, typeValue) ? "held" : "lost";
  }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  cOptions options;
  if (!ParseOptions(argc, argv, options)) {
    Usage();
    return 2;
  }
  // Declared before the game, which is given its address, so that it is destroyed after it.
  platform::RecordingAudioSystem audio;
  test::HeadlessGame game(options.game, &audio, true, {"Objects", "Gfx", "Fonts", "Levels", "Sfx"},
                          {"Tips.xml", "LevelSet.xml"});
  if (!game.started) {
    std::fprintf(stderr, "campaignbot: the engine did not start on %s\n", options.game.c_str());
    return 2;
  }
  cLevelSet set("Data\\LevelSet.xml");
  if (options.levels.empty())
    for (size_t i = 1; i <= set.Count(); ++i) options.levels.push_back(static_cast<int>(i));

  test::RecordingHost host;
  host.tipsOn = false;
  cLevel level;
  bool allWon = true;
  std::printf("%-5s %-24s %-6s %6s %6s %6s %6s %-6s %-4s %-5s %7s\n", "level", "name", "diff", "goal", "expert",
              "master", "score", "rank", "end", "prize", "seconds");
  for (int number : options.levels) {
    // Level numbers start at 1 and the set's index at 0. A number outside the set is skipped
    // without touching the exit status.
    const cLevelInfo* info = set.Get(number - 1);
    if (!info) {
      std::fprintf(stderr, "campaignbot: no level %d in the set (%zu levels)\n", number, set.Count());
      continue;
    }
    for (int difficulty : options.difficulties) {
      cResult worst;
      bool first = true;
      bool everyWon = true;
      for (int seed = 1; seed <= options.seeds; ++seed) {
        host.levelIndex = number - 1;
        cResult r = Play(level, host, info->path, difficulty, seed, options.trace);
        everyWon = everyWon && r.won;
        // The row shows the run with the lowest score, and a tie keeps the earlier seed: scores
        // 900, 700, 700 show seed 2. A failed load replaces any run kept so far and ends the
        // seeds.
        if (first || !r.loaded || r.score < worst.score) worst = r;
        first = false;
        if (!r.loaded) break;
      }
      if (!worst.loaded) {
        std::printf("%5d %-24s %-6s  level did not load\n", number, info->name.c_str(), kDifficulties[difficulty]);
        allWon = false;
        continue;
      }
      // The exit status needs a win with every seed, while the row tells only of the run kept in
      // `worst`.
      allWon = allWon && everyWon;
      // These are the thresholds the last run left in the level; one that is absent prints as 0.
      // The mask on the rank below keeps the index within the four names.
      const auto& marks = level.rankThresholds;
      std::printf("%5d %-24s %-6s %6d %6d %6d %6d %-6s %-4s %-5s %7d\n", number, info->name.c_str(),
                  kDifficulties[difficulty], marks.size() > 0 ? marks[0] : 0, marks.size() > 1 ? marks[1] : 0,
                  marks.size() > 2 ? marks[2] : 0, worst.score, kRanks[worst.rank & 3], worst.won ? "won" : "lost",
                  worst.prize.c_str(), worst.seconds);
      // Faults go to stderr, so the table on stdout stays whole when it is redirected.
      for (const std::string& line : worst.faults)
        std::fprintf(stderr, "campaignbot: level %d: %s\n", number, line.c_str());
      if (options.steps) {
        std::printf("steps:");
        for (int16_t step : worst.steps) std::printf(" %d", step);
        std::printf("\n");
      }
      // Hands over each row when it is done, even if stdout is a file or pipe and would be
      // buffered.
      std::fflush(stdout);
    }
  }
  level.Clear();
  return allWon ? 0 : 1;
}
