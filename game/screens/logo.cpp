/*
 * Plays a list of pictures one after another, each centred and faded in and out. The constructor
 * acquires the textures, Show starts at the first, and Update counts the timer down, sets the
 * alpha and calls NextLogo when the time is up. After the last picture done_ is set and the timer
 * stays at 0, which makes Update idle.
 */
#include "game/screens/logo.h"

#include "engine/log.h"
#include "engine/timer.h"
#include "engine/xml.h"
#include "game/screens/layout.h"
#include "graphics/resource.h"
#include "graphics/texture.h"
#include "gui/guimanager.h"
#include "gui/widgets/image.h"

namespace {
const char kLayout[] = "GUI\\Logo.xml";
const char kList[] = "GUI\\Logos.xml";

// Fades in over the first second, rests, fades out over one second, then half a second blank.
float AlphaFor(double secondsLeft) {
  // The timer counts down from kSecondsPerLogo, so this starts at 0 and rises. In the fade-out,
  // 1.0 second left gives an alpha of 0.5.
  if (secondsLeft > 3.5) return static_cast<float>(cLogo::kSecondsPerLogo - secondsLeft);
  if (secondsLeft > 1.5) return 1.0f;
  if (secondsLeft > 0.5) return static_cast<float>(secondsLeft - 0.5);
  return 0.0f;
}
}  // namespace

cLogo::cLogo() : cScreen("Logo", false) {
  image_ = BindWidget<cImage>(this, "Image", kLayout);
  secondImage_ = BindWidget<cImage>(this, "Image2", kLayout);
  TiXmlDocument list;
  if (!::LoadXml(&list, kList) || !list.RootElement()) return;
  for (const TiXmlElement* e = list.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement()) {
    const char* path = e->Attribute("Path");
    if (!path) {
      LOG_WARNING("%s: a logo without \"Path\" is skipped.", kList);
      continue;
    }
    auto* picture = new cResourceRef();
    picture->AcquireTexture(path);
    pictures_.push_back(picture);
  }
}

cLogo::~cLogo() {
  // The image must not keep pointing at handles that go now.
  if (image_) image_->GetSprite().SetTexture(nullptr);
  for (cResourceRef* picture : pictures_) delete picture;
}

void cLogo::Show(bool instant) {
  index_ = -1;
  if (secondImage_) secondImage_->SetVisible(false);
  cScreen::Show(instant);
  NextLogo();
}

void cLogo::NextLogo() {
  if (done_) return;
  // Show sets index_ to -1, so the first call gives 0. An empty list ends at once.
  const size_t next = static_cast<size_t>(index_ + 1);
  if (next >= pictures_.size()) {
    timer_ = 0.0;
    done_ = true;
    return;
  }
  timer_ = kSecondsPerLogo;
  // The index and timer advance even without an image, so the sequence still reaches its end.
  ++index_;
  if (!image_) return;
  cSprite& sprite = image_->GetSprite();
  sprite.SetTexture(pictures_[next]);
  const cTexture* texture = pictures_[next]->GetTexture();
  const int w = texture ? texture->imageWidth : 0;
  const int h = texture ? texture->imageHeight : 0;
  image_->SetSize(sprite.GetSize());
  // Centres the picture on (400, 300): one of 200 by 100 goes to (300, 250).
  image_->SetPosition(cPoint{static_cast<float>(400 - w / 2), static_cast<float>(300 - h / 2)});
  image_->UpdateAbsPos();
  // Starts invisible, as Update sets the first alpha of the fade only on a later call.
  sprite.SetAlpha(0.0f);
}

void cLogo::Update() {
  cContainer::Update();
  if (timer_ <= 0.0) return;
  timer_ -= FrameTimer.FrameSeconds();
  if (timer_ <= 0.0) {
    // Time past zero is dropped, so the next logo gets its full duration.
    timer_ = 0.0;
    NextLogo();
    return;
  }
  if (image_) image_->GetSprite().SetAlpha(AlphaFor(timer_));
}
