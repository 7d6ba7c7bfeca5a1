#include "characters/child.h"

#include "engine/audio.h"
#include "graphics/sprite.h"

bool PulseMoodIcon(cSprite*, float&, float) { return false; }
int32_t MoodFrame(int32_t) { return 0; }
cChild::cChild() = default;
cChild::~cChild() { ReleaseAll(); }
void cChild::ReleaseAll() {}
bool cChild::Load(const std::string&) { return false; }
void cChild::SetMood(int16_t) {}
void cChild::ChangeMood(int16_t) {}
void cChild::SetIndex(int16_t) {}
void cChild::SetState(int32_t) {}
void cChild::Update() {}
void cChild::Draw() {}
void cChild::SetPosition(float, float, bool) {}
void cChild::SetDepth(uint16_t) {}
void cChild::CapNextWishDelay() {}
void cChild::SetFactors(float, float) {}
void cChild::SetHighlight(bool) {}
void cChild::ShowParentWish() {}
void cChild::FadeWishBubble() {}
void cChild::UpdateWishFade() {}
void cChild::DrawWishFade() {}
void cChild::SetColor(uint32_t) {}
int16_t cChild::TakeEvent(uint16_t) { return 0; }
bool cChild::LoadKinderFile(const std::string&) { return false; }
bool cChild::LoadWishes() { return false; }
bool cChild::LoadMood() { return false; }
void cChild::ShowAnim(int32_t, bool) {}
void cChild::PlaceSprite() {}
void cChild::StartNextWish() {}
void cChild::RunOutPlayWish() {}
void cChild::FinishService(int32_t, int32_t, cSprite*, int16_t) {}
void cChild::AdvanceFade(int32_t) {}
void cChild::DecayMood(int32_t, int32_t) {}
void cChild::DropQueueForParent() {}
void cChild::StartPulse() {}
void cChild::StopPulse() {}
void cChild::PlaceBubble(cSprite*) {}
void cChild::Play(cSoundEffect*) {}
