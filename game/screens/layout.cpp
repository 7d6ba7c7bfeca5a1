/*
 * Helpers that let a screen run on when its layout lacks widgets: lookups warn and return null,
 * text access accepts null, and templates are filled by plain replacement.
 */
#include "game/screens/layout.h"

#include "engine/log.h"
#include "gui/screen.h"
#include "graphics/font.h"
#include "gui/widgets/label.h"

void WarnUnbound(const std::string& name, const std::string& layout) {
  LOG_WARNING("%s has no widget %s", layout.c_str(), name.c_str());
}

cWidget* ListenTo(const cContainer* parent, const std::string& name, const std::string& layout) {
  return BindListened<cWidget>(parent, name, layout);
}

std::string FillTemplate(const std::string& text, const std::string& value) {
  std::string out;
  out.reserve(text.size() + value.size());
  bool filled = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (text[i] == '%' && next == '%') {
      out += '%';
      ++i;
    } else if (text[i] == '%' && !filled && (next == 's' || next == 'd')) {
      // The value is copied in without being scanned, so a '%' inside it survives. "%s: 100%%"
      // filled with "Ann%s" gives "Ann%s: 100%".
      out += value;
      filled = true;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string WrapToWidth(const cLabel* label, const std::string& text, float width) {
  const cText* textObject = label ? label->GetTextObject() : nullptr;
  const cFont* font = textObject ? textObject->GetFont() : nullptr;
  if (!font) return text;
  std::string out;
  std::string line;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of(" \n", start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    const std::string longer = line.empty() ? word : line + " " + word;
    // An empty line takes a word of any width, so an overlong word never leaves a blank line
    // before it. If "one two" fits but "one two three" does not, "three" starts the next line.
    if (!line.empty() && font->TextWidth(longer.c_str()) > width) {
      out += line + "\n";
      line = word;
    } else {
      line = longer;
    }
    if (end < text.size() && text[end] == '\n') {
      // A line break already in the text is kept, and measuring starts afresh after it.
      out += line + "\n";
      line.clear();
    }
    start = end + 1;
  }
  return out + line;
}

std::string TextOf(const cLabel* label) { return label ? label->GetText() : std::string(); }

void SetTextOf(cLabel* label, const std::string& text) {
  if (label) label->SetText(text);
}
