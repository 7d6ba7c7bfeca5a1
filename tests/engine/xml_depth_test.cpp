// Documents nested too deep for TinyXML's recursive parser are refused before it reads them.
#include "engine/xml_depth.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/xml.h"
#include "support/engine_env.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Every level opened and closed again.
std::string Nested(int depth) {
  // The two loops run one after the other, so the start tags all come before the first end tag:
  // depth 2 gives "<a><a></a></a>". The result is well formed, which leaves its depth as the sole
  // ground for refusing it. Depth 0 gives an empty string.
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<a>";
  for (int i = 0; i < depth; ++i) text += "</a>";
  return text;
}

// "<a>" again and again, never closed: 40,000 levels in 120 KB.
std::string Unclosed(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<a>";
  return text;
}

// How deep the elements TinyXML built go; it keeps what it built of a document it gave up on.
size_t BuiltDepth(const TiXmlNode* node) {
  // Takes the deepest result among the children and adds one for the node itself if it is an
  // element. For "<a><b/></a>" b returns 1, a returns 2, and the document node adds nothing, so
  // the answer is 2. Text and comments return 0. It recurses once per level, so it is kept for the
  // small documents of the table.
  size_t deepest = 0;
  for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling())
    deepest = std::max(deepest, BuiltDepth(child));
  return deepest + (node->ToElement() ? 1 : 0);
}

struct DepthCase {
  const char* what;
  // A std::string and not a char pointer, because one case carries a 0 byte in the middle and
  // needs its length kept.
  std::string text;
  // Expected of both the scan and the tree TinyXML builds.
  size_t depth;
};

// GoogleTest finds this overload by argument type and prints the case's name in place of the bytes
// of the struct.
void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.what; }

class NestingDepth : public ::testing::TestWithParam<DepthCase> {};

// The scan and TinyXML agree on every case, so the scan neither refuses what TinyXML reads
// safely nor lets through what it would nest deeper.
TEST_P(NestingDepth, MatchesHowDeepTinyXmlNests) {
  const DepthCase& c = GetParam();
  // The scan gets pointer and size, while TinyXML below gets only a C string. In the last case of
  // the table the scan therefore has to stop at the 0 byte by itself to give the same answer.
  EXPECT_EQ(XmlNestingDepth(c.text.data(), c.text.size()), c.depth) << c.what;
  TiXmlDocument document;
  document.Parse(c.text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
  // The parser's error flag is not looked at, since several cases are broken on purpose and still
  // have a depth.
  EXPECT_EQ(BuiltDepth(&document), c.depth) << c.what;
}

// In "siblings and children" b, c and e sit at level 2 and d inside c at level 3, so siblings do
// not add up. The broken document has a, b and c open before the wrong end tag stops the parse,
// hence 3. Text at the top level ends TinyXML's reading, so the b and c behind it do not count.
// The last case gives its length, 10 bytes, because a string built from the literal alone would
// end at the 0 byte.
INSTANTIATE_TEST_SUITE_P(
    Table, NestingDepth,
    ::testing::Values(
        DepthCase{"empty", "", 0},
        DepthCase{"one empty element", "<a/>", 1},
        DepthCase{"siblings and children", "<a><b/><c><d/></c><e>text</e></a>", 3},
        DepthCase{"declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a><b/></a>", 2},
        DepthCase{"'>' quoted in the declaration", "<?xml version='1.0' encoding=\"a>b\"?><a><b/></a>", 2},
        DepthCase{"a comment start quoted in the declaration", "<?xml version=\"><!--\"?><a><b/></a><!-- -->", 2},
        DepthCase{"tags in a comment", "<!-- <a><a><a> --><r/>", 1},
        DepthCase{"an end tag and a start tag in a comment", "<r><!-- </r> <x> --><s/></r>", 2},
        DepthCase{"tags in CDATA", "<r><![CDATA[<a><b><c>]]></r>", 1},
        DepthCase{"CDATA then a child", "<r><![CDATA[ ]> ]]><s><t/></s></r>", 3},
        DepthCase{"'>' and '/>' quoted in attributes", "<r a=\"x>y\" b='/>'><s c=\"<t>\"/></r>", 2},
        DepthCase{"DOCTYPE and processing instruction", "<!DOCTYPE r><?style sheet?><r><s/></r>", 2},
        DepthCase{"declaration inside an element", "<r><?xml version=\"1\"?><s/></r>", 2},
        DepthCase{"entities in text", "<r>\n  fish &amp; chips &lt;b&gt; &#65;&#x42; <s>x</s>\n</r>", 2},
        // TinyXML steps over everything from "&#x" to the next ';' after hex digits.
        DepthCase{"a character reference hides a comment start", "<r>&#x<!--x1;<s/></r>", 2},
        DepthCase{"a decimal reference hides a comment start", "<r>&#<!--#5;<s><t/></s></r>", 3},
        DepthCase{"a reference hides a quote", "<r a=\"&#x\"x1;\"><s/></r>", 2},
        DepthCase{"names with odd characters", "<_x-1.y:z><\xc3\xa9l\xc3\xa9ment/></_x-1.y:z>", 2},
        DepthCase{"a tag that is no element", "<r><1/><s/></r>", 2},
        DepthCase{"text ends the document", "<a/>text<b><c/></b>", 1},
        DepthCase{"a broken document counts as far as it is read", "<a><b><c></a>", 3},
        DepthCase{"unclosed levels", "<a><a><a>", 3},
        DepthCase{"the text ends at a 0 byte", std::string("<a>\0<b><c>", 10), 1}),
    [](const ::testing::TestParamInfo<DepthCase>& info) {
      // GoogleTest wants test names of letters, digits and underscores, unique within the table,
      // so "one empty element" becomes "one_empty_element". Two descriptions that differ only in
      // punctuation would collide. The cast is needed because std::isalnum is undefined for
      // negative char values.
      std::string n = info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(NestingDepth, TheSizeEndsTheTextAsWellAsA0Byte) {
  const char text[] = "<a><b><c/></b></a>";
  // Three bytes cover "<a>" and six cover "<a><b>"; the tags behind the given size are in memory
  // but must not count.
  EXPECT_EQ(XmlNestingDepth(text, 3), 1u);
  EXPECT_EQ(XmlNestingDepth(text, 6), 2u);
  EXPECT_EQ(XmlNestingDepth(text, std::strlen(text)), 3u);
  // A null pointer gives 0 even with a size that is not zero.
  EXPECT_EQ(XmlNestingDepth(nullptr, 10), 0u);
}

TEST(NestingDepth, FortyThousandLevelsAreCountedWithoutRecursion) {
  // 120000 is 40000 times the three bytes of "<a>". The temporary string lives until the end of
  // the statement, so the pointer stays valid during the call.
  EXPECT_EQ(XmlNestingDepth(Unclosed(40000).data(), 120000), 40000u);
  std::string closed = Nested(40000);
  EXPECT_EQ(XmlNestingDepth(closed.data(), closed.size()), 40000u);
}

std::string RefusedLine(const std::string& name) {
  // The 256 is written out here, while the table builds its texts from kXmlMaxDepth. If the limit
  // changes, this text has to change with it.
  return "Warning! XML file " + name + " is nested deeper than 256 levels";
}

struct DeepCase {
  const char* what;
  bool packed;  // in data.pak, else a loose file
  std::string text;
  bool loads;
};

void PrintTo(const DeepCase& c, std::ostream* os) { *os << c.what; }

class LoadXmlDepth : public ::testing::TestWithParam<DeepCase> {};

TEST_P(LoadXmlDepth, RefusesWithALogLineWhatIsNestedTooDeep) {
  const DeepCase& c = GetParam();
  test::EngineEnv env;
  // The file is put in place before StartFiles, whether it is the archive or a loose file.
  if (c.packed) test::WriteFile("data.pak", test::BuildPak({{"a.xml", c.text}}));
  else test::WriteFile("a.xml", c.text);
  env.StartFiles();
  TiXmlDocument document;
  EXPECT_EQ(LoadXml(&document, "a.xml"), c.loads) << c.what;
  if (c.loads) {
    EXPECT_NE(document.RootElement(), nullptr) << c.what;
    EXPECT_THAT(env.LogLines(), IsEmpty()) << c.what;
  } else {
    // A refused document has no nodes at all, not a tree cut off at the limit. The single expected
    // log line also shows that no parse error is reported on top of the refusal.
    EXPECT_EQ(document.FirstChild(), nullptr) << c.what;
    EXPECT_THAT(env.LogLines(), ElementsAre(RefusedLine("a.xml"))) << c.what;
  }
}

// The unclosed texts would fail to parse anyway, so for them it is the log line that tells a
// refusal from a parse error. The closed ones are well formed and fail through depth alone. The
// limit itself still loads and one level more does not, for loose and packed files alike.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadXmlDepth,
    ::testing::Values(DeepCase{"loose, 40000 levels", false, Unclosed(40000), false},
                      DeepCase{"packed, 40000 levels", true, Unclosed(40000), false},
                      DeepCase{"loose, closed 40000 levels", false, Nested(40000), false},
                      DeepCase{"loose, at the limit", false, Nested(kXmlMaxDepth), true},
                      DeepCase{"packed, at the limit", true, Nested(kXmlMaxDepth), true},
                      DeepCase{"loose, one past the limit", false, Nested(kXmlMaxDepth + 1), false},
                      DeepCase{"packed, one past the limit", true, Nested(kXmlMaxDepth + 1), false}),
    [](const ::testing::TestParamInfo<DeepCase>& info) {
      std::string n = info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// The test body looks for a root named ROOT with a child CHILD whose v is "1", so a new text has
// to contain them.
struct ShallowCase {
  const char* what;
  const char* text;
};

void PrintTo(const ShallowCase& c, std::ostream* os) { *os << c.what; }

class LoadXmlShallow : public ::testing::TestWithParam<ShallowCase> {};

TEST_P(LoadXmlShallow, LoadsLooseAndPacked) {
  const ShallowCase& c = GetParam();
  // Both passes build their own environment and document, and the packed pass writes only the
  // archive, so nothing is carried over from the loose one.
  for (bool packed : {false, true}) {
    test::EngineEnv env;
    if (packed) test::WriteFile("data.pak", test::BuildPak({{"a.xml", c.text}}));
    else test::WriteFile("a.xml", c.text);
    env.StartFiles();
    TiXmlDocument document;
    // The ASSERT forms leave the test at once, before a missing root or child could be
    // dereferenced below.
    ASSERT_TRUE(LoadXml(&document, "a.xml")) << c.what << (packed ? ", packed" : ", loose");
    ASSERT_NE(document.RootElement(), nullptr);
    EXPECT_STREQ(document.RootElement()->Value(), "ROOT") << c.what;
    const TiXmlElement* child = document.RootElement()->FirstChildElement("CHILD");
    ASSERT_NE(child, nullptr) << c.what;
    EXPECT_STREQ(child->Attribute("v"), "1") << c.what;
    EXPECT_THAT(env.LogLines(), IsEmpty()) << c.what;
  }
}

// These texts nest two elements at most, but hold tags, end tags or '>' in places where a plain
// count of brackets would go wrong, such as the "</ROOT>" inside the CDATA section.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadXmlShallow,
    ::testing::Values(
        ShallowCase{"comments", "<!-- <a><a><a><a> -->\n<ROOT><!-- </ROOT> --><CHILD v=\"1\"/></ROOT>"},
        ShallowCase{"CDATA", "<ROOT><![CDATA[<a><a><a></ROOT>]]><CHILD v=\"1\"/></ROOT>"},
        ShallowCase{"quoted '>'", "<ROOT text=\"a > b\" end='/>'><CHILD v=\"1\" w=\"<x>\"/></ROOT>"},
        ShallowCase{"declaration and DOCTYPE",
                    "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>\n<!DOCTYPE ROOT>\n"
                    "<ROOT><CHILD v=\"1\">text &amp; more</CHILD></ROOT>\n"},
        ShallowCase{"Windows line ends", "<?xml version=\"1.0\" ?>\r\n<ROOT>\r\n\t<CHILD\r\nv=\"1\" />\r\n</ROOT>\r\n"}),
    [](const ::testing::TestParamInfo<ShallowCase>& info) {
      std::string n = info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// Line ends reach the document as TinyXML's own file loading gives them.
TEST(LoadXmlShallow, LooseFilesReadCarriageReturnsAsLineFeeds) {
  test::EngineEnv env;
  // The pair "\r\n" becomes one line feed and the lone "\r" becomes one too, which gives the three
  // line feeds expected below.
  test::WriteFile("a.xml", "<ROOT>one\r\ntwo\rthree\n</ROOT>");
  env.StartFiles();
  TiXmlDocument document;
  // Condensing would turn the line breaks into blanks and hide the result. The setting is static,
  // shared by every document in the process, so it is put back before the ASSERT, which could
  // otherwise leave the test with it still off.
  TiXmlBase::SetCondenseWhiteSpace(false);
  bool loaded = LoadXml(&document, "a.xml");
  TiXmlBase::SetCondenseWhiteSpace(true);
  ASSERT_TRUE(loaded);
  EXPECT_STREQ(document.RootElement()->GetText(), "one\ntwo\nthree\n");
}

// A deep user copy is refused and the shipped file read in its place.
TEST(XmlSettingsDepth, ADeepUserCopyFallsBackToTheShippedFile) {
  test::EngineEnv env;
  test::WriteFile(env.sandbox.UserFile("config.xml"), Unclosed(40000));
  test::WriteFile("config.xml", "<CONFIG><RENDER width=\"640\"/></CONFIG>");
  env.StartFiles();
  cXmlSettings settings;
  ASSERT_TRUE(settings.Load("config.xml"));
  // The user copy holds no width, so 640 can only come from the shipped file.
  EXPECT_EQ(settings.GetInt("width", "RENDER"), 640);
  EXPECT_THAT(env.LogLines(), ElementsAre(RefusedLine(env.sandbox.UserFile("config.xml"))));
  // The refused file is left as it was.
  EXPECT_EQ(test::ReadFile(env.sandbox.UserFile("config.xml")), Unclosed(40000));
}

}  // namespace
