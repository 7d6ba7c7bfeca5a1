#pragma once
// Asks before every high-score table is reset.
#include "gui/screen.h"

class cHighScores;

class cClearScoresMessage : public cScreen {
 public:
  explicit cClearScoresMessage(cHighScores* scores);
  ~cClearScoresMessage() override;

  // "Yes" resets the tables and returns to them.
  void OnWidgetEvent(cWidget* sender, int code) override;

 private:
  cHighScores* scores_;
};
