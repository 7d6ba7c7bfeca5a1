/*
 * Loads XML text into TinyXML documents and keeps a settings document on top of them. LoadXml
 * reads a loose file or an archive entry, checks its nesting depth before TinyXML sees it, and
 * accepts only a document with a root element. cXmlSettings loads through it, reads and writes
 * attributes on the direct children of the root, and saves the whole document to the user folder.
 * Its setters change memory only, so nothing reaches the disk until Save.
 */
#include "engine/xml.h"

#include <cstdio>
#include <cstdlib>
#include <strings.h>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/safe_save.h"
#include "engine/userfolder.h"
#include "engine/xml_depth.h"
#include "platform/paths.h"

namespace {
// A failed parse leaves partial nodes behind: every attempt starts from an empty document.
void ResetDocument(TiXmlDocument* document) {
  // Clear deletes the child nodes but not the error state, which needs its own call.
  document->Clear();
  document->ClearError();
}

// TinyXML recurses once per level, so a deep enough text would overflow the stack inside it.
bool TooDeep(const char* text, size_t size, const std::string& name) {
  // Exactly kXmlMaxDepth levels still pass.
  if (XmlNestingDepth(text, size) <= static_cast<size_t>(kXmlMaxDepth)) return false;
  LOG_WARNING("XML file %s is nested deeper than %d levels", name.c_str(), kXmlMaxDepth);
  return true;
}

bool ReadWholeFile(std::FILE* file, std::string& text) {
  char chunk[1 << 16];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
  // fread gives 0 at the end of the file and on an error alike; ferror tells them apart.
  return !std::ferror(file);
}

// As TinyXML's LoadFile hands a file to its parser: up to the first 0 byte, CR LF and a
// lone CR read as LF.
void NormalizeLineEnds(std::string& text) {
  // Works in place, as out never gets ahead of in: the six characters a CR LF b CR c become the
  // five a LF b LF c.
  size_t out = 0;
  for (size_t in = 0; in < text.size() && text[in]; ++in) {
    if (text[in] == '\r') {
      text[out++] = '\n';
      if (in + 1 < text.size() && text[in + 1] == '\n') ++in;
    } else {
      text[out++] = text[in];
    }
  }
  text.resize(out);
}
}  // namespace

bool LoadXml(TiXmlDocument* document, const std::string& name) {
  if (!document) {
    LOG_INFO("(TiXml) doc==NULL with %s", name.c_str());
    return false;
  }
  std::string path = platform::ResolveFile(name);
  // No resolved path and a file that can't be opened both lead on to the archives. Once a loose
  // file is open it decides the result, and a bad one does not fall back to them.
  std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
  if (file) {
    ResetDocument(document);
    // Read once, so the text checked for depth is the text parsed.
    std::string text;
    bool read = ReadWholeFile(file, text);
    std::fclose(file);
    if (read && TooDeep(text.data(), text.size(), name)) return false;
    if (read) {
      NormalizeLineEnds(text);
      document->SetValue(path);
      document->Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    }
    // A document without a root element (only a declaration or a comment) is no document.
    if (read && !document->Error() && document->RootElement()) return true;
    ResetDocument(document);
    LOG_INFO("(TiXml) TiXmlDocument::LoadFile(%s) error", name.c_str());
    return false;
  }
  char* buffer = nullptr;
  uint32_t size = 0;
  if (g_FileManager && g_FileManager->Exists(name) && g_FileManager->Open(name, &buffer, size)) {
    ResetDocument(document);
    // The depth check is bounded by size, but Parse gets no length and relies on a 0 byte ending
    // the buffer. The buffer is ours to free on each way out.
    if (TooDeep(buffer, size, name)) {
      std::free(buffer);
      return false;
    }
    document->Parse(buffer, nullptr, TIXML_ENCODING_LEGACY);
    std::free(buffer);
    if (document->Error() || !document->RootElement()) {
      ResetDocument(document);
      LOG_INFO("(TiXml) TiXmlDocument::Parse(%s) error", name.c_str());
      return false;
    }
    return true;
  }
  LOG_INFO("(TiXml) Parser cannot detect %s", name.c_str());
  return false;
}

bool cXmlSettings::Load(const std::string& name) {
  // root_ points into document_, whose nodes the load is about to delete.
  root_ = nullptr;
  bool loaded = false;
  if (g_UserFolder) {
    // The player's own copy comes first; the data file of the same name supplies the settings when
    // that copy is missing or won't load.
    std::string userPath = g_UserFolder->Combine(name.c_str());
    loaded = LoadXml(&document_, userPath);
  }
  if (!loaded) loaded = LoadXml(&document_, name);
  if (loaded) {
    // Skips a declaration or comment ahead of the root; LoadXml has already made sure that a root
    // exists.
    root_ = document_.FirstChildElement();
    return true;
  }
  // Start from an empty root so every read yields its default and every write has a home.
  document_.Clear();
  document_.ClearError();
  // LinkEndChild hands the new element to the document, which deletes it. The settings are usable
  // even though the answer is false.
  root_ = static_cast<TiXmlElement*>(document_.LinkEndChild(new TiXmlElement("CONFIG")));
  return false;
}

void cXmlSettings::Save(const std::string& name) {
  if (!g_UserFolder) return;
  // The result is not passed on: a failed save shows only in the log.
  SaveFileSafely(g_UserFolder->Combine(name.c_str()), [this](std::FILE* file) { return document_.SaveFile(file); });
}

TiXmlElement* cXmlSettings::FindElement(const std::string& element) const {
  if (!root_) return nullptr;
  // FirstChild matches a node of any kind by its value, so ToElement can still give null.
  TiXmlNode* node = root_->FirstChild(element.c_str());
  return node ? node->ToElement() : nullptr;
}

TiXmlElement* cXmlSettings::MakeElement(const std::string& element) {
  // Lets the setters work before any Load, when root_ is still null.
  if (!root_) root_ = static_cast<TiXmlElement*>(document_.LinkEndChild(new TiXmlElement("CONFIG")));
  TiXmlElement* e = root_->FirstChildElement(element.c_str());
  if (!e) e = static_cast<TiXmlElement*>(root_->LinkEndChild(new TiXmlElement(element.c_str())));
  return e;
}

int cXmlSettings::GetInt(const std::string& attribute, const std::string& element) const {
  TiXmlElement* e = FindElement(element);
  int value = 0;
  // A missing attribute and one that is not a number both read as 0; Has tells a missing one from
  // a stored 0.
  if (!e || e->QueryIntAttribute(attribute.c_str(), &value) != TIXML_SUCCESS) return 0;
  return value;
}

double cXmlSettings::GetFloat(const std::string& attribute, const std::string& element) const {
  TiXmlElement* e = FindElement(element);
  double value = 0.0;
  if (!e || e->QueryDoubleAttribute(attribute.c_str(), &value) != TIXML_SUCCESS) return 0.0;
  return value;
}

bool cXmlSettings::GetBool(const std::string& attribute, const std::string& element) const {
  TiXmlElement* e = FindElement(element);
  const char* text = e ? e->Attribute(attribute.c_str()) : nullptr;
  // Anything but "true" in some letter case counts as false, "1" and "yes" included.
  return text && strcasecmp(text, "true") == 0;
}

bool cXmlSettings::Has(const std::string& attribute, const std::string& element) const {
  TiXmlElement* e = FindElement(element);
  return e && e->Attribute(attribute.c_str());
}

void cXmlSettings::SetInt(int value, const std::string& attribute, const std::string& element) {
  char text[32];
  std::snprintf(text, sizeof text, "%d", value);
  MakeElement(element)->SetAttribute(attribute.c_str(), text);
}

void cXmlSettings::SetFloat(float value, const std::string& attribute, const std::string& element) {
  char text[64];
  // %f keeps six decimals, so 0.5 is stored as "0.500000" and 0.0000001 as "0.000000". The largest
  // float needs 46 characters, well within the 64.
  std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
  MakeElement(element)->SetAttribute(attribute.c_str(), text);
}

void cXmlSettings::SetBool(bool value, const std::string& attribute, const std::string& element) {
  MakeElement(element)->SetAttribute(attribute.c_str(), value ? "true" : "false");
}
