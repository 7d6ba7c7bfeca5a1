#include "engine/xml_depth.h"

#include <algorithm>
#include <cstring>

namespace {

// TinyXML's character classes in the C locale the game runs in: every byte from 127 up
// counts as a letter.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsNameStart(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u >= 127 || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || c == '_';
}
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Walks the text the way TinyXML's parser does, with a counter in place of its recursion.
// It has to read exactly what TinyXML reads: a character reference can swallow a '<' or a
// quote, and a comment or CDATA it does not see would hide elements it does. Each step
// returns false where TinyXML stops reading; nothing after that point can nest deeper.
class Scan {
 public:
  Scan(const char* text, size_t size) : p_(text), end_(text + strnlen(text, size)) {}

  size_t Deepest() {
    size_t depth = 0, deepest = 0;
    SkipSpace();
    while (!AtEnd()) {
      if (*p_ != '<') {
        // Text outside every element ends the document; inside one it runs to the next '<'.
        if (depth == 0 || !Characters('<')) break;
        --p_;
      } else if (depth > 0 && Starts("</")) {
        if (!SkipPast(">")) break;
        --depth;
      } else if (StartsNoCase("<?xml")) {
        if (!Declaration()) break;
      } else if (Starts("<!--")) {
        p_ += 4;
        SkipPast("-->");
      } else if (Starts("<![CDATA[")) {
        p_ += 9;
        SkipPast("]]>");
      } else if (p_ + 1 != end_ && IsNameStart(p_[1])) {
        deepest = std::max(deepest, depth + 1);
        Tag tag = StartTag();
        if (tag == Tag::kStop) break;
        if (tag == Tag::kOpen) ++depth;
      } else {
        // <!DOCTYPE>, <?target?>, a stray '<': an unknown node up to the first '>'.
        SkipPast(">");
      }
      SkipSpace();
    }
    return deepest;
  }

 private:
  enum class Tag { kOpen, kEmpty, kStop };

  bool AtEnd() const { return p_ == end_; }
  size_t Left() const { return static_cast<size_t>(end_ - p_); }
  bool Starts(const char* s) const {
    size_t n = std::strlen(s);
    return Left() >= n && std::memcmp(p_, s, n) == 0;
  }
  // Against a lower-case word, folding only A-Z as TinyXML's tolower does.
  bool StartsNoCase(const char* word) const {
    size_t n = std::strlen(word);
    if (Left() < n) return false;
    for (size_t i = 0; i < n; ++i) {
      char c = p_[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != word[i]) return false;
    }
    return true;
  }
  void SkipSpace() {
    while (!AtEnd() && IsSpace(*p_)) ++p_;
  }
  void SkipName() {
    while (!AtEnd() && IsNameChar(*p_)) ++p_;
  }
  // Past the next terminator; to the end when there is none.
  bool SkipPast(const char* terminator) {
    size_t n = std::strlen(terminator);
    for (const char* q = p_;; ++q) {
      q = static_cast<const char*>(std::memchr(q, terminator[0], static_cast<size_t>(end_ - q)));
      if (!q || static_cast<size_t>(end_ - q) < n) break;
      if (std::memcmp(q, terminator, n) == 0) {
        p_ = q + n;
        return true;
      }
    }
    p_ = end_;
    return false;
  }
  // At '&'. A numeric reference reaches to the next ';' as long as the characters just
  // before it are digits, whatever lies between: TinyXML steps over all of it.
  bool Entity() {
    if (Left() >= 3 && p_[1] == '#') {
      bool hex = p_[2] == 'x';
      const char* from = p_ + (hex ? 3 : 2);
      if (from == end_) return false;
      const char* semicolon = static_cast<const char*>(std::memchr(from, ';', static_cast<size_t>(end_ - from)));
      if (!semicolon) return false;
      for (const char* r = semicolon - 1; *r != (hex ? 'x' : '#'); --r)
        if (hex ? !IsHexDigit(*r) : !IsDigit(*r)) return false;
      p_ = semicolon + 1;
      return true;
    }
    ++p_;  // a named entity or a lone '&' hides no delimiter
    return true;
  }
  // Character data up to and past `end`, which must be followed by more text.
  bool Characters(char end) {
    while (!AtEnd() && *p_ != end) {
      if (*p_ != '&') ++p_;
      else if (!Entity()) return false;
    }
    if (AtEnd()) return false;
    ++p_;
    return !AtEnd();
  }
  // name = value, the value quoted or running to a space, '/' or '>'.
  bool Attribute() {
    if (!IsNameStart(*p_)) return false;
    SkipName();
    if (AtEnd()) return false;
    SkipSpace();
    if (AtEnd() || *p_ != '=') return false;
    ++p_;
    SkipSpace();
    if (AtEnd()) return false;
    if (*p_ == '"' || *p_ == '\'') {
      char quote = *p_++;
      return Characters(quote);
    }
    for (; !AtEnd() && !IsSpace(*p_) && *p_ != '/' && *p_ != '>'; ++p_)
      if (*p_ == '"' || *p_ == '\'') return false;
    return !AtEnd();
  }
  // <?xml ...>: ends at the first '>' outside the values of version, encoding and standalone.
  bool Declaration() {
    p_ += 5;
    while (!AtEnd()) {
      if (*p_ == '>') {
        ++p_;
        return true;
      }
      SkipSpace();
      if (StartsNoCase("version") || StartsNoCase("encoding") || StartsNoCase("standalone")) {
        if (!Attribute()) return false;
      } else {
        while (!AtEnd() && *p_ != '>' && !IsSpace(*p_)) ++p_;
      }
    }
    return false;
  }
  // At '<' and a name: the attributes, then "/>" or '>'.
  Tag StartTag() {
    ++p_;
    SkipName();
    if (AtEnd()) return Tag::kStop;
    for (;;) {
      SkipSpace();
      if (AtEnd()) return Tag::kStop;
      if (*p_ == '/') {
        ++p_;
        if (AtEnd() || *p_ != '>') return Tag::kStop;
        ++p_;
        return Tag::kEmpty;
      }
      if (*p_ == '>') {
        ++p_;
        return Tag::kOpen;
      }
      if (!Attribute()) return Tag::kStop;
    }
  }

  const char* p_;
  const char* end_;
};

}  // namespace

size_t XmlNestingDepth(const char* text, size_t size) {
  if (!text) return 0;
  return Scan(text, size).Deepest();
}
