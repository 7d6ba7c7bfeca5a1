/*
 * Shows a randomly chosen picture, with the paths read once from the list in the constructor. Show
 * loads the chosen texture into a handle this screen owns, and ReleasePicture detaches and frees
 * it, so one picture at most is held at a time.
 */
#include "game/screens/loadingscreen.h"

#include <tinyxml.h>

#include "engine/log.h"
#include "engine/xml.h"
#include "game/screens/layout.h"
#include "graphics/resource.h"
#include "gui/widgets/image.h"
#include "platform/runtime.h"

namespace {
constexpr char kPictureList[] = "GUI\\LoadingPictures.xml";
}  // namespace

cLoadingScreen::cLoadingScreen() : cScreen("LoadingScreen", false) {
  pictureImage_ = BindWidget<cImage>(this, "Image", GetName());
  first_ = BindWidget<cWidget>(this, "First", GetName());
  label1_ = BindWidget<cWidget>(this, "lbl1", GetName());
  TiXmlDocument document;
  // A list that cannot be read leaves pictures_ empty, and Show then hides the image.
  if (!::LoadXml(&document, kPictureList) || !document.RootElement()) return;
  for (const TiXmlElement* entry = document.RootElement()->FirstChildElement(); entry;
       entry = entry->NextSiblingElement()) {
    const char* path = entry->Attribute("Path");
    if (path && *path) pictures_.emplace_back(path);
    else LOG_WARNING("%s: a %s without Path is skipped", kPictureList, entry->Value());
  }
}

cLoadingScreen::~cLoadingScreen() { ReleasePicture(); }

void cLoadingScreen::Show(bool instant) {
  // A picture still held from a load that never ended goes first.
  ReleasePicture();
  pictureHandle_ = new cResourceRef;
  if (!pictures_.empty() && pictureImage_) {
    // The remainder keeps the index within the list: 17 with 5 pictures gives index 2.
    const size_t i = static_cast<size_t>(platform::Rand()) % pictures_.size();
    pictureHandle_->AcquireTexture(pictures_[i]);
    pictureImage_->GetSprite().SetTexture(pictureHandle_);
    pictureImage_->GetSprite().ResetSize();
  }
  // Without pictures the layout's backdrop shows instead of a blank rectangle.
  if (pictureImage_) pictureImage_->SetVisible(!pictures_.empty());
  if (first_) first_->SetVisible(true);
  if (label1_) label1_->SetVisible(true);
  cScreen::Show(instant);
}

void cLoadingScreen::ReleasePicture() {
  // The sprite is pointed at NullTextureRef before the handle is deleted, or it would keep a
  // dangling pointer. Nulling the handle afterwards lets this run again with nothing held, as Show
  // and the destructor may do.
  if (pictureImage_) pictureImage_->GetSprite().SetTexture(&NullTextureRef);
  delete pictureHandle_;
  pictureHandle_ = nullptr;
}
