/*
 * Replaces built-in tip texts with those from the XML file, and shows refusal tips through the
 * level host.
 */
#include "level/tips.h"

#include <tinyxml.h>

#include "characters/loadhelpers.h"
#include "engine/files.h"
#include "engine/xml.h"
#include "level/levelhost.h"

void ReadTips(std::initializer_list<cTipKey> keys) {
  // No tips file is no mistake: every built-in text stays. A damaged one, LoadXml reports.
  if (!g_FileManager || !g_FileManager->Exists("Data/Tips.xml")) return;
  TiXmlDocument document;
  if (!LoadXml(&document, "Data/Tips.xml")) return;
  const TiXmlElement* root = document.FirstChildElement("TIPS");
  if (!root) return;
  for (const cTipKey& key : keys) {
    const TiXmlElement* element = root->FirstChildElement(key.key);
    const char* value = element ? element->Attribute("Value") : nullptr;
    // Only a missing element or attribute keeps the built-in text; an empty Value replaces it, and
    // of repeated elements the first one counts.
    if (value && key.text) *key.text = value;
  }
}

void ShowRefusalTip(const std::string& text) {
  cLevelHost* host = GetLevelHost();
  if (host && host->TipsOn()) host->ShowTip(text, 5.0f);
}

void ShowRefusalTip(const std::string& text, cSoundEffect* sound) {
  ShowRefusalTip(text);
  PlaySound(sound);
}
