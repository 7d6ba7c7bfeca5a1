#pragma once
// The tip texts of "Data/Tips.xml": root TIPS, one child element per key with the text in its
// "Value". Each reader looks up only its own keys when it loads and keeps its built-in text for
// any key, element, attribute or file that is missing, without a log line.
#include <initializer_list>
#include <string>

class cSoundEffect;

struct cTipKey {
  const char* key;
  std::string* text;  // holds the built-in text; replaced when the file has the key
};

void ReadTips(std::initializer_list<cTipKey> keys);

// A refusal: shows the tip for 5 seconds when there is a host whose tips setting is on.
void ShowRefusalTip(const std::string& text);

// A refusal with its sound: the tip as above, and the sound (may be null) whatever the setting.
void ShowRefusalTip(const std::string& text, cSoundEffect* sound);
