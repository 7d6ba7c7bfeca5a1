/*
 * Leaves the score data to cHighScores and acts only on the "Yes" widget.
 */
#include "game/screens/clearscoresmessage.h"

#include "game/screens/highscores.h"
#include "game/screens/layout.h"

cClearScoresMessage::cClearScoresMessage(cHighScores* scores)
    : cScreen("ClearScoresMessage", true), scores_(scores) {
  ListenTo(this, "Yes", GetName());
}

cClearScoresMessage::~cClearScoresMessage() = default;

void cClearScoresMessage::OnWidgetEvent(cWidget* sender, int) {
  if (!sender || sender->GetName() != "Yes") return;
  if (scores_) {
    // Clear has to come first because SetDefaults only adds rows; without it the old rows would
    // stay in the tables.
    scores_->Clear();
    scores_->SetDefaults();
    scores_->ShowTable(scores_->GetCurrentTable());
  }
  Close();
}
