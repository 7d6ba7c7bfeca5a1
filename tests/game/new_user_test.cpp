// A new user's whole first visit in the real application, on the game's data with a stepped
// clock and a fixed seed: the logos, a new player "Ann", the level selection, the first level
// played through its tutorial and won by a scripted player through the mouse, the level-over
// screen and back to the menus. The players' file it leaves is the same, byte for byte, every run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "characters/child.h"
#include "characters/nanny.h"
#include "characters/parent.h"
#include "characters/wish.h"
#include "game/gameapp.h"
#include "graphics/font.h"
#include "game/screens/changeplayer.h"
#include "game/screens/mainmenu.h"
#include "game/screens/newplayer.h"
#include "game/screens/startgame.h"
#include "level/objects/bed.h"
#include "level/objects/bedcell.h"
#include "level/objects/kitchwell.h"
#include "level/objects/parentcell.h"
#include "level/objects/table.h"
#include "platform/runtime.h"
#include "shell_fixture.h"
#include "game/screens/levelover.h"
#include "gui/widgets/button.h"
#include "gui/widgets/checkbox.h"

namespace {

using test::Click;
using test::ReadFile;

constexpr int kFrameMs = 16;

class NewUser : public test::ShellTest {
 protected:
  // Presses and releases the left button at a point, as the window delivers them.
  // `again`: a click the system test repeats, since it may come before what it answers when
  // the game is slow.
  void Press(const cPoint& at, bool again = false) {
    const auto x = static_cast<int16_t>(at.x), y = static_cast<int16_t>(at.y);
    Note("click %d %d%s", x, y, again ? " again" : "");
    app_->OnMouseMove(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
    app_->OnMouseDown(0, x, y);
    app_->OnMouseUp(0, x, y);
  }
  void Drag(const cPoint& from, const cPoint& to) {
    Note("drag %d %d %d %d", static_cast<int>(from.x), static_cast<int>(from.y), static_cast<int>(to.x), static_cast<int>(to.y));
    app_->OnMouseMove(static_cast<uint16_t>(from.x), static_cast<uint16_t>(from.y));
    app_->OnMouseDown(0, static_cast<int16_t>(from.x), static_cast<int16_t>(from.y));
    app_->OnMouseMove(static_cast<uint16_t>(to.x), static_cast<uint16_t>(to.y));
    app_->OnMouseUp(0, static_cast<int16_t>(to.x), static_cast<int16_t>(to.y));
  }
  // The system test replays the scripted player's orders in the real game, each once the
  // tutorial page it answers shows: with NEW_USER_ORDERS set, each order is written there as
  // "<page> <ms since the page showed> <order>". After the tutorial the last page counts.
  template <class... Args>
  void Note(const char* format, Args... args) {
    if (!orders_) return;
    std::fprintf(orders_, "%d %d ", page_, playMs_ - pageShownMs_);
    std::fprintf(orders_, format, args...);
    std::fputc('\n', orders_);
  }
  // Follows the page the level shows; a page number only grows.
  void WatchPage() {
    if (!app_->level || app_->level->tutorialStep <= page_) return;
    page_ = app_->level->tutorialStep;
    pageShownMs_ = playMs_;
  }

  static cPoint Centre(const cRect& r) { return cPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

  std::vector<cBedCell*> Nests() const {
    std::vector<cBedCell*> nests;
    for (cCell* cell : app_->level->mainList)
      if (auto* bed = dynamic_cast<cBed*>(cell))
        for (cBedCell* nest : bed->GetNests()) nests.push_back(nest);
    return nests;
  }

  // The free nest that suits the bird best: its own kind, one without a kind, any other.
  static cBedCell* NestFor(const std::vector<cBedCell*>& nests, const cChild* child) {
    cBedCell* best = nullptr;
    int bestScore = -1;
    for (cBedCell* nest : nests) {
      if (nest->GetChild()) continue;
      const int score = nest->GetKind() == (child->IsBoy() ? kNestBoys : kNestGirls) ? 2 : nest->GetKind() == kNestNoKind ? 1 : 0;
      if (score > bestScore) best = nest, bestScore = score;
    }
    return best;
  }

  bool Usable(cCell* cell) const { return cell && cell->IsActive(app_->level->nanny); }

  bool Holds(uint32_t kind) const {
    for (int i = 0; i < 3; ++i) {
      const cNannySlot& slot = app_->level->nanny->GetSlot(i);
      if (slot.state == kSlotItem && slot.item.Kind() == kind) return true;
    }
    return false;
  }

  cChild* Carried() const {
    for (int i = 0; i < 3; ++i) {
      const cNannySlot& slot = app_->level->nanny->GetSlot(i);
      if (slot.state == kSlotChild) return slot.child;
    }
    return nullptr;
  }

  // The scripted player, following the tutorial's pages: at most one order a frame, the
  // nanny's only while she has none, and only to what she may go to now.
  void PlayOneStep() {
    cLevel& level = *app_->level;
    const std::vector<cBedCell*> nests = Nests();
    for (cParent* parent : level.parents) {
      if (parent->GetState() != kParentAtGive || !parent->IsAtPoint()) continue;
      for (int32_t i = 0; i < parent->GetChildCount(); ++i) {
        cChild* child = parent->GetChild(i);
        if (child->GetState() != kChildWithParent) continue;
        if (cBedCell* nest = NestFor(nests, child)) {
          Drag(child->GetPosition(), Centre(nest->GetRect()));
          return;
        }
      }
    }
    if (!level.actionQueue.empty() || level.nanny->GetState() != kNannyIdle) return;
    // A bird in her arms goes to its parent's take point once the parent waits there.
    if (cChild* child = Carried()) {
      for (cParentCell* take : level.parentCells) {
        if (take->GetParent() != child->GetParent() || take->GetKind() != kTakePoint) continue;
        if (child->GetParent()->GetState() != kParentAtTake || !child->GetParent()->IsAtPoint() || !Usable(take)) continue;
        Press(Centre(take->GetRect()), true);
        return;
      }
      return;
    }
    cKitchWell* kitchen = level.kitchWell;
    // The second page of the tutorial asks for two meals ahead of the next parent's two birds.
    if (level.tutorialOn && level.tutorialStep == 16 && kitchen && Usable(kitchen) &&
        (mealsAhead_ == 0 || (mealsAhead_ == 1 && level.pendingTutorialCode == 17))) {
      ++mealsAhead_;
      Press(Centre(kitchen->GetPickArea()));
      return;
    }
    for (cBedCell* nest : nests) {
      cChild* child = nest->GetChild();
      if (!child || child->GetState() != kChildWish || !child->GetCurrentWish()->shown) continue;
      std::vector<std::pair<cCell*, cRect>> targets;
      switch (child->GetCurrentWish()->type) {
        case kWishParent:
          if (child->GetParent() && child->GetParent()->GetState() == kParentAtTake) targets.emplace_back(nest, nest->GetRect());
          break;
        case kWishSleep:
          targets.emplace_back(nest, nest->GetRect());
          break;
        case kWishEat:
          if (Holds(kItemFood)) targets.emplace_back(nest, nest->GetRect());
          if (!kitchen) break;
          for (cTable* table : kitchen->GetKitchenTables())
            if (table->CountOccupied() > 0) targets.emplace_back(table, table->GetRect());
          if (kitchen->GetKitchenOrders() == 0 && !kitchen->IsCooking() && !Holds(kItemFood))
            targets.emplace_back(kitchen, kitchen->GetPickArea());
          break;
        default:
          break;
      }
      for (const auto& [target, rect] : targets) {
        if (!Usable(target)) continue;
        // Only the kitchen's orders are not asked again: one more would cook a meal for nobody.
        Press(Centre(rect), target != kitchen && child->GetCurrentWish()->type != kWishSleep);
        return;
      }
    }
  }

  // The whole visit; the players' file it leaves.
  std::string Visit() {
    cGameApp& app = App();
    platform::SeedRand(7);
    while (app.state == kStateLogos) Step(kFrameMs);
    Settle();
    EXPECT_EQ(g_GuiManager->GetCurrent(), app.changePlayer->GetNewPlayer());
    for (char c : std::string("Ann")) app.OnChar(static_cast<unsigned char>(c));
    Click(app.changePlayer->GetNewPlayer()->GetChild("Ok"));
    Settle();
    EXPECT_EQ(g_GuiManager->GetCurrent(), app.mainMenu);
    Click(app.mainMenu->GetChild("StartGame"));
    Settle();
    EXPECT_EQ(g_GuiManager->GetCurrent(), app.startGame);
    Click(app.startGame->GetPoints().at(0));
    Click(app.startGame->GetDifficultyBox(0));
    Click(app.startGame->GetStartButton());
    EXPECT_EQ(app.state, kStateScreen);
    Settle();
    // The first level goes straight into play.
    Click(g_GuiManager->GetCurrent()->GetChild("Back"));
    EXPECT_EQ(app.state, kStatePlaying);
    const char* ordersFile = std::getenv("NEW_USER_ORDERS");
    orders_ = ordersFile && !recorded_ ? std::fopen(ordersFile, "w") : nullptr;
    if (orders_ && app.level) pages_ = Pages(app.level->details, *app.level->smallText->GetFont());
    size_t next = 0;
    mealsAhead_ = 0;
    furthestStep_ = 0;
    page_ = 0;
    pageShownMs_ = 0;
    for (playMs_ = 0; playMs_ < 10 * 60 * 1000 && app.state == kStatePlaying; playMs_ += frameMs_) {
      WatchPage();
      if (replay_.empty()) PlayOneStep();
      // The replay as the system test runs it: an order waits for its page and its time on
      // that page; a repeat whose page has gone is dropped.
      while (next < replay_.size()) {
        const Order& order = replay_[next];
        if (order.repeat && page_ > order.page) {
          ++next;
          continue;
        }
        if (page_ < order.page || (page_ == order.page && playMs_ - pageShownMs_ < order.ms)) break;
        Perform(order);
        ++next;
      }
      Step(frameMs_);
      if (app.level) furthestStep_ = std::max<int>(furthestStep_, app.level->tutorialStep);
    }
    if (orders_) {
      Note("end");
      std::fclose(orders_);
      orders_ = nullptr;
      recorded_ = true;
    }
    EXPECT_EQ(app.state, kStateScreen);
    score_ = app.level->GetScore();
    easyGoal_ = app.level->goals.empty() ? 0 : app.level->goals[0];
    rank_ = app.level->GetRank();
    Settle();
    EXPECT_EQ(g_GuiManager->GetCurrent(), static_cast<cForm*>(app.levelOver));
    Click(g_GuiManager->GetCurrent()->GetChild("Exit"));
    EXPECT_EQ(app.state, kStateMenus);
    Settle();
    // Leaving the game saves the players once more.
    app.Shutdown();
    app_.reset();
    return ReadFile(sandbox.UserFile("profiles.dat"));
  }

  // Each page of the tutorial as the system test recognises it on the screen: its number,
  // then for each line of text the box its glyphs fill, laid out as the level prints it.
  static std::string Pages(const std::vector<cDetail>& details, cFont& font) {
    std::string pages;
    for (const cDetail& detail : details) {
      pages += std::to_string(detail.number);
      float top = detail.y;
      for (const std::string& line : Lines(detail.text)) {
        cText layout(&font, static_cast<uint32_t>(line.size()), 0, 0);
        layout.Print(cPoint{detail.x, top}, 0xFFFFFFFFu, line);
        top += font.lineHeight;
        if (layout.GetCount() == 0) continue;
        float box[4] = {1e9f, 1e9f, -1e9f, -1e9f};
        for (int i = 0; i < layout.GetCount() * 4; ++i) {
          const cVertex& v = layout.GetVertices()[i];
          box[0] = std::min(box[0], v.x), box[1] = std::min(box[1], v.y);
          box[2] = std::max(box[2], v.x), box[3] = std::max(box[3], v.y);
        }
        for (float edge : box) pages += " " + std::to_string(int(edge));
      }
      pages += '\n';
    }
    return pages;
  }
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
      if (c == '\n') lines.emplace_back();
      else lines.back() += c;
    }
    return lines;
  }

  // An order as the system test gives it: on a page, so long after it showed, a click or a
  // drag; a repeat is given only while its page shows.
  struct Order {
    int page;
    int ms;
    bool drag;
    cPoint from, to;
    bool again;
    bool repeat;
  };
  void Perform(const Order& order) {
    if (order.drag) Drag(order.from, order.to);
    else Press(order.from);
  }
  // The orders of the scripted player read back, each as late as the system test gives it:
  // `lateMs` after its time on its page and later still the longer the page has shown, and
  // orders of one frame `apartMs` after each other.
  static std::vector<Order> ReadOrders(const std::string& text, int lateMs, int apartMs) {
    std::vector<Order> orders;
    std::istringstream lines(text);
    std::string line;
    int lastPage = -1, lastMs = -1, shift = 0;
    while (std::getline(lines, line)) {
      std::istringstream in(line);
      Order order{};
      std::string kind;
      in >> order.page >> order.ms >> kind;
      if (kind != "click" && kind != "drag") continue;
      order.drag = kind == "drag";
      in >> order.from.x >> order.from.y;
      if (order.drag) in >> order.to.x >> order.to.y;
      std::string mark;
      order.again = !order.drag && (in >> mark) && mark == "again";
      shift = order.page == lastPage && order.ms == lastMs ? shift + apartMs : 0;
      lastPage = order.page;
      lastMs = order.ms;
      order.ms += order.ms * 10 / 100 + lateMs + shift;
      orders.push_back(order);
    }
    // What the player asks again, since it may come before what it answers: the take-home
    // orders, the tutorial's dishes, meals and picking up, and orders of one frame together.
    const size_t recorded = orders.size();
    auto repeat = [&orders](size_t i) {
      for (int again = 3000; again <= 12000; again += 3000) {
        Order copy = orders[i];
        copy.ms += again;
        copy.repeat = true;
        orders.push_back(copy);
      }
    };
    for (size_t i = 0; i < recorded; ++i)
      if (orders[i].again) repeat(i);
    for (size_t i = 1; i < recorded; ++i) {
      const Order& a = orders[i - 1];
      const Order& b = orders[i];
      if (a.drag || b.drag || a.page != b.page || b.ms != a.ms + apartMs) continue;
      if (!a.again) repeat(i - 1);
      if (!b.again) repeat(i);
    }
    std::stable_sort(orders.begin(), orders.end(),
                     [](const Order& a, const Order& b) { return a.page != b.page ? a.page < b.page : a.ms < b.ms; });
    return orders;
  }

  std::vector<Order> replay_;
  int mealsAhead_ = 0;
  int furthestStep_ = 0;  // the tutorial's last page reached
  int32_t easyGoal_ = 0;
  int32_t score_ = 0;
  int32_t rank_ = 0;
  std::FILE* orders_ = nullptr;
  std::string pages_;  // the tutorial's pages, from the recording
  bool recorded_ = false;
  int playMs_ = 0;
  int frameMs_ = kFrameMs;
  int page_ = 0;         // the furthest tutorial page shown
  int pageShownMs_ = 0;  // when it showed
};

int32_t I32(const std::string& bytes, size_t at) {
  int32_t v = 0;
  if (at + 4 <= bytes.size()) std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

TEST_F(NewUser, AFirstVisitWinsTheFirstLevelAndLeavesTheSameFileEveryRun) {
  const std::string first = Visit();
  // 34 bytes, a rank byte per level and difficulty, and the shop items' statuses.
  const size_t levels = 50;
  ASSERT_GE(first.size(), 34 + 3 * levels);
  EXPECT_EQ(first.substr(0, 8), std::string("Ann\0Ann\0", 8));
  EXPECT_EQ(I32(first, 8), 0);   // Easy
  EXPECT_EQ(I32(first, 12), 1);  // the second level opened on Easy
  EXPECT_EQ(I32(first, 16), 1);
  EXPECT_EQ(I32(first, 20), 1);
  EXPECT_GT(easyGoal_, 0);
  EXPECT_GE(score_, easyGoal_) << "the level's Easy goal";
  EXPECT_EQ(furthestStep_, 23) << "through the whole tutorial";
  EXPECT_GE(rank_, 1);
  EXPECT_EQ(first[24], static_cast<char>(rank_));
  EXPECT_EQ(first.substr(25, 3 * levels - 1), std::string(3 * levels - 1, '\0'));
  const size_t money = 24 + 3 * levels;
  EXPECT_EQ(I32(first, money), score_);  // no prize in the first level: the money is the score
  // Then the shop's three categories of {id, status} pairs, each ended by id 0.
  size_t at = money + 4;
  for (int category = 1; category <= 3; ++category) {
    while (at + 2 <= first.size() && (first[at] != 0 || first[at + 1] != 0)) at += 4;
    at += 2;
  }
  EXPECT_EQ(at, first.size());

  std::remove(sandbox.UserFile("profiles.dat").c_str());
  EXPECT_EQ(Visit(), first);
}

// The scripted player's orders and the tutorial's pages, as the system test gets them.
struct Recording {
  std::string orders;
  std::string pages;
  int score = 0;
};

class NewUserReplay : public NewUser {
 protected:
  Recording Record() {
    const std::string orders = sandbox.UserFile("orders.txt");
    setenv("NEW_USER_ORDERS", orders.c_str(), 1);
    Visit();
    unsetenv("NEW_USER_ORDERS");
    std::remove(sandbox.UserFile("profiles.dat").c_str());
    return Recording{ReadFile(orders), pages_, score_};
  }
};

// The system test gives each recorded order once its page shows and a little later than it
// came then, and the take-home ones and the tutorial's chores again: they still win.
TEST_F(NewUserReplay, TheScriptedOrdersGivenPageByPageStillWin) {
  const Recording recording = Record();
  replay_ = ReadOrders(recording.orders, 1500, 150);
  ASSERT_FALSE(replay_.empty());
  // The system test plays exactly these.
  if (const char* replayFile = std::getenv("NEW_USER_REPLAY")) {
    std::ostringstream out;
    for (const Order& o : replay_) {
      out << o.page << ' ' << o.ms << ' ' << (o.drag ? "drag" : o.repeat ? "again" : "click") << ' ' << int(o.from.x)
          << ' ' << int(o.from.y);
      if (o.drag) out << ' ' << int(o.to.x) << ' ' << int(o.to.y);
      out << '\n';
    }
    test::WriteFile(replayFile, out.str());
  }
  if (const char* pagesFile = std::getenv("NEW_USER_PAGES")) test::WriteFile(pagesFile, recording.pages);
  Visit();
  // Asked again for nothing, the nanny loses a little time, and the birds some mood.
  EXPECT_GE(score_, easyGoal_);
  EXPECT_EQ(furthestStep_, 23);
  EXPECT_LE(score_, recording.score);
}

// The system test knows a page by its lines' boxes, found on the screen within 2 pixels: no
// page may look like another, nor like the start of a longer one.
TEST_F(NewUserReplay, EveryTutorialPageLooksLikeNoOther) {
  const Recording recording = Record();
  std::vector<std::pair<int, std::vector<int>>> pages;
  std::istringstream lines(recording.pages);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    int number = 0, v = 0;
    in >> number;
    std::vector<int> box;
    while (in >> v) box.push_back(v);
    ASSERT_FALSE(box.empty()) << "page " << number << " has no text";
    ASSERT_EQ(box.size() % 4, 0u);
    pages.emplace_back(number, box);
  }
  ASSERT_EQ(pages.size(), 22u);
  for (const auto& [a, boxA] : pages)
    for (const auto& [b, boxB] : pages) {
      if (a == b || boxB.size() > boxA.size()) continue;
      bool alike = true;
      for (size_t i = 0; i < boxB.size() && alike; ++i) alike = std::abs(boxA[i] - boxB[i]) <= 4;
      EXPECT_FALSE(alike) << "page " << b << " looks like page " << a;
    }
}

// On a slow machine the frames are long and the game is behind the clock: the orders, each
// waiting for its page, still win.
class NewUserOnASlowMachine : public NewUserReplay, public ::testing::WithParamInterface<int> {};

TEST_P(NewUserOnASlowMachine, TheOrdersGivenPageByPageStillWin) {
  const Recording recording = Record();
  replay_ = ReadOrders(recording.orders, 1500, 150);
  frameMs_ = GetParam();
  Visit();
  EXPECT_GE(score_, easyGoal_);
  EXPECT_EQ(furthestStep_, 23);
}

INSTANTIATE_TEST_SUITE_P(FrameMs, NewUserOnASlowMachine, ::testing::Values(33, 50, 100, 150));

}  // namespace
