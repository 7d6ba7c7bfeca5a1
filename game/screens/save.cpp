/*
 * Adds nothing to cScreen but the name it passes on.
 */
#include "game/screens/save.h"

cSave::cSave() : cScreen("Save", true) {}

cSave::~cSave() = default;
