#pragma once
// How deep an XML text nests its elements, learnt without TinyXML: its parser recurses once
// per level, so a document nested tens of thousands deep overflows the stack inside it.
#include <cstddef>

// Deeper documents are refused before TinyXML sees them. The game's own files nest three
// levels at most; 256 levels stay far inside the stack even under the sanitizers.
constexpr int kXmlMaxDepth = 256;

// The deepest element nesting TinyXML reaches reading the text, in the legacy encoding every
// loader uses. The text ends at size or at the first 0 byte, as it does for TinyXML.
// One pass, no recursion, no allocation.
size_t XmlNestingDepth(const char* text, size_t size);
