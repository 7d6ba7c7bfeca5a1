#include "game/screens/layout.h"

#include "engine/log.h"
#include "gui/screen.h"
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
      out += value;
      filled = true;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string TextOf(const cLabel* label) { return label ? label->GetText() : std::string(); }

void SetTextOf(cLabel* label, const std::string& text) {
  if (label) label->SetText(text);
}
