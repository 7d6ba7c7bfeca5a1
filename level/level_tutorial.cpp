// The tutorial: its pages from the DETAILS file, the start state it gives the objects and
// the step machine that follows the events of the objects and the nanny.
#include <tinyxml.h>

#include <string>

#include "characters/nanny.h"
#include "engine/log.h"
#include "engine/timer.h"
#include "engine/xml.h"
#include "level/level.h"
#include "level/objects/cell.h"
#include "level/objects/leaf.h"

namespace {
constexpr int32_t kShortStepMs = 5000;
constexpr int32_t kLastStepMs = 8000;

// The kind of tutorial the first page's number names; 0 when it names none.
int16_t KindOfFirstPage(int16_t number) {
  // The upper bounds are exclusive: 99 gives 1, 100 gives 3, 250 gives 4, 305 gives 5 and 400
  // gives 0. Kind 2 is not returned here; RunTutorialTimers switches to it when step 15 runs out.
  if (number < 100) return 1;
  if (number < 200) return 3;
  if (number < 300) return 4;
  if (number < 400) return 5;
  return 0;
}

// Codes of the first two kinds that count only when they come twice in a row.
bool NeedsSecondReport(int16_t code) { return code == 17 || (code >= 19 && code <= 23); }
}  // namespace

// Appends the pages to `details` and picks the tutorial kind from the first page's number.
// StartTutorial branches on that kind, so this has to run before it.
bool cLevel::LoadDetails(const std::string& file) {
  TiXmlDocument document;
  if (!LoadXml(&document, file)) return false;
  const TiXmlElement* root = document.FirstChildElement("DETAILS");
  if (!root) {
    LOG_INFO("Can't find XML DETAILS tag in %s", file.c_str());
    return false;
  }
  for (const TiXmlElement* element = root->FirstChildElement("DETAIL"); element;
       element = element->NextSiblingElement("DETAIL")) {
    details.emplace_back();
    // A broken file leaves no page behind, so a later tutorial shows only its own.
    if (!details.back().Read(element)) {
      DeleteDetails(details);
      return false;
    }
  }
  // A file that names no kind gets the first one rather than one left from an earlier level.
  if (details.empty()) {
    LOG_WARNING("The tutorial file %s has no pages; the first tutorial is used", file.c_str());
    tutorialKind = 1;
  } else {
    tutorialKind = KindOfFirstPage(details.front().number);
    if (tutorialKind == 0) {
      LOG_WARNING("The first page of %s has number %d, which names no tutorial; the first tutorial is used",
                  file.c_str(), details.front().number);
      tutorialKind = 1;
    }
  }
  tutorialCounter = 0;
  return true;
}

// Reaches only what is in mainList at the moment of the call; an object added later is not told.
void cLevel::SetObjectsActiveFor(uint16_t action) {
  for (cCell* cell : mainList) cell->SetActiveFor(action);
}

void cLevel::StartTutorial() {
  tutorialOn = 1;
  tutorialStep = 0;
  pendingTutorialCode = -1;
  tutorialTimer = 0;
  // Kind 3 opens with action 100 and the first two kinds with 0. Kinds 4 and 5 leave the objects
  // as they are.
  if (tutorialKind == 3) {
    SetObjectsActiveFor(100);
  } else if (tutorialKind != 4 && tutorialKind != 5) {
    SetObjectsActiveFor(0);
  }
}

// The step of -1 makes UpdateTutorial skip the page animation for the rest of the frame, and the
// cleared flag stops it on later frames.
void cLevel::EndTutorial() {
  tutorialStep = -1;
  tutorialOn = 0;
  DeleteDetails(details);
}

// Applies one event code to the step. A true result tells UpdateTutorial to ask no further objects
// this frame; `changed` asks it to set the objects for the new step. `before` is the step at the
// start of the frame.
bool cLevel::TakeTutorialCode(int16_t code, int16_t before, bool& changed) {
  switch (tutorialKind) {
    case 3:
      if (!tutorialOn) return false;
      if (code == 101 || code == 102) {
        // The counter is compared before it is raised, so code 101 takes effect on its fourth
        // report (counter 0, 1, 2, then 3) and 102 on its fifth. The reset lets the next code
        // count from zero.
        const int16_t due = code == 101 ? 3 : 4;
        if (tutorialCounter == due) {
          tutorialStep = code;
          tutorialCounter = 0;
          changed = true;
        } else {
          ++tutorialCounter;
        }
      } else if (code == 103) {
        // The step is -1 after this, so with `changed` set UpdateTutorial passes 65535 to the
        // objects.
        EndTutorial();
        changed = true;
      }
      return false;
    case 4:
      // Steps 201 and 202 are taken in order, and 202 starts its closing wait from zero. `changed`
      // stays false, so the objects are not set anew.
      if (code == 201 && tutorialStep < 200) tutorialStep = 201;
      if (code == 202 && tutorialStep == 201) {
        tutorialStep = 202;
        tutorialTimer = 0;
      }
      return false;
    case 5:
      // Each code counts only at the step just before it.
      if (code == 301 && tutorialStep < 300) {
        // Code 302 is accepted by neither branch: that step is reached by the timer alone. From
        // there codes go one by one, so 303 counts at step 302 but 305 at step 303 is ignored.
        tutorialStep = 301;
      } else if (code > 302 && code <= 307 && tutorialStep == code - 1) {
        tutorialStep = code;
        if (code == 303 || code == 306) changed = true;
        if (code == 307) tutorialTimer = 0;
        if (code == 304 || code == 307) SetObjectsActiveFor(kAnyAction);
      }
      return false;
    default:
      // Codes behind the current step are dropped, and the search goes on with the next object.
      if (code < tutorialStep) return false;
      if (!NeedsSecondReport(code)) {
        tutorialStep = code;
      } else if (code != pendingTutorialCode) {
        // Held until the same code comes again. Another code of this sort replaces it: after 17,
        // 19, 17 the last 17 is again a first report.
        pendingTutorialCode = code;
      } else {
        pendingTutorialCode = -1;
        tutorialStep = code;
      }
      changed = tutorialStep != before;
      return true;
  }
}

bool cLevel::RunTutorialTimers(bool& changed) {
  const int32_t ms = static_cast<int32_t>(FrameTimer.frameMs);
  switch (tutorialStep) {
    case 15:
      tutorialTimer += ms;
      if (tutorialTimer > kShortStepMs) {
        tutorialStep = 16;
        tutorialTimer = 0;
        changed = true;
        // The first tutorial goes on as kind 2, and from the next frame events are asked for under
        // that kind.
        tutorialKind = 2;
      }
      return false;
    case 301:
      tutorialTimer += ms;
      if (tutorialTimer > kShortStepMs) {
        tutorialStep = 302;
        tutorialTimer = 0;
        // The leaves are switched on only now, after more than five seconds at step 301.
        for (cLeaf* leaf : leaves) leaf->SetActive(1);
      }
      return false;
    case 103:
    // These closing steps share one wait: past 8000 ms the tutorial ends, all objects in the main
    // list are opened for any action, and true tells UpdateTutorial to stop.
    case 202:
    case 307:
      tutorialTimer += ms;
      if (tutorialTimer <= kLastStepMs) return false;
      EndTutorial();
      SetObjectsActiveFor(kAnyAction);
      return true;
    default:
      return false;
  }
}

// Events come first, then timers, then the objects are set for a changed step, and last the pages
// of the current step are animated.
void cLevel::UpdateTutorial() {
  if (!tutorialOn) return;
  const int16_t before = tutorialStep;
  const uint16_t kind = static_cast<uint16_t>(tutorialKind);
  bool changed = false;
  bool done = false;
  for (cCell* cell : mainList) {
    const int16_t code = cell->TakeEvent(kind);
    if (code > 0 && TakeTutorialCode(code, before, changed)) {
      done = true;
      break;
    }
  }
  // The nanny is asked only when no object ended the search, so in the first two kinds an object's
  // code goes before hers.
  if (!done && nanny) {
    const int16_t code = nanny->TakeEvent(kind);
    if (code > 0) TakeTutorialCode(code, before, changed);
  }

  // Checked again because an event above may have ended the tutorial, and then no timer may run.
  if (tutorialOn && RunTutorialTimers(changed)) return;
  if (changed) SetObjectsActiveFor(static_cast<uint16_t>(tutorialStep));
  if (tutorialStep <= 0) return;
  const int32_t ms = static_cast<int32_t>(FrameTimer.frameMs);
  for (cDetail& detail : details) {
    if (detail.number == tutorialStep) detail.Animate(ms);
  }
}
