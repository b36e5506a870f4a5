/*
 * Checks XML text and plain value text in both directions. A tree built in code is written out and
 * parsed back, documents from other writers and broken ones go straight to the parser, and numbers
 * and booleans are read from text. Parse hands back an optional tree and fills an error string
 * passed by pointer, so the tests look at the tree first and at the reason second. Broken
 * documents and float spellings are parameter tables, each run by a single TEST_P.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/services/XmlElement.h"
#include "engine/services/XmlValueText.h"

using namespace engine;

namespace
{

TEST(XmlElementTest, WritesTheSerialisersLayoutAndReadsItBack)
{
    XmlElement root("All_sessions");
    root.SetAttribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    // AddChild returns a reference to the child held in the tree, so filling list fills root. The
    // reference is used before root gets its next child, so the test doesn't rely on it outliving
    // later additions.
    XmlElement& list = root.AddChild(XmlElement("Sessions"));
    list.AddChild(XmlElement("Session")).SetAttribute("a", "1 < 2 & \"3\"").SetAttribute("b", "x");
    root.AddChild(XmlElement("Note")).SetText("line\nnext & <more>");
    root.AddChild(XmlElement("Empty"));

    std::string text = root.WriteDocument();
    // Compared as exact text: two spaces per level, a space before the slash of a childless
    // element, a text element kept on one line with its line feed unescaped, and no newline after
    // the root's end tag.
    EXPECT_EQ(text, "<?xml version=\"1.0\"?>\n"
                    "<All_sessions xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
                    "  <Sessions>\n"
                    "    <Session a=\"1 &lt; 2 &amp; &quot;3&quot;\" b=\"x\" />\n"
                    "  </Sessions>\n"
                    "  <Note>line\nnext &amp; &lt;more&gt;</Note>\n"
                    "  <Empty />\n"
                    "</All_sessions>");
    std::string error;
    std::optional<XmlElement> back = XmlElement::Parse(text, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back->Child("Sessions")->Child("Session")->Attribute("a"), "1 < 2 & \"3\"");
    EXPECT_EQ(back->Child("Note")->Text(), "line\nnext & <more>");
    EXPECT_EQ(back->ChildrenNamed("Empty").size(), 1u);
}

TEST(XmlElementTest, ReadsWhatOtherWritersProduce)
{
    // Mixes a byte order mark, single quotes, CRLF, a comment before the root, spaces around the
    // equals sign, CDATA and a processing instruction. Hex 41 is 'A' and decimal 66 is 'B', so k
    // reads as "vAB".
    std::optional<XmlElement> e = XmlElement::Parse("\xEF\xBB\xBF<?xml version='1.0'?>\r\n<!-- made elsewhere -->"
                                                    "<r k = 'v&#x41;&#66;'><![CDATA[<raw>]]><c/><?pi x?></r>\n");
    ASSERT_TRUE(e);
    EXPECT_EQ(*e->Attribute("k"), "vAB");
    EXPECT_EQ(e->Text(), "<raw>");
    EXPECT_TRUE(e->Child("c"));
}

struct Malformed
{
    // Becomes the last part of the test's name, so it has to be unique in the table and hold only
    // letters and digits.
    const char* name;
    std::string text;
};

class MalformedXml : public ::testing::TestWithParam<Malformed>
{
};

TEST_P(MalformedXml, GivesNoTreeAndAReason)
{
    std::string error;
    EXPECT_FALSE(XmlElement::Parse(GetParam().text, &error));
    EXPECT_FALSE(error.empty());
}

// Nested(2) gives "<a><a></a></a>". The text is well formed at any depth above zero, so depth
// alone can make the parser refuse it.
std::string Nested(int depth)
{
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += "<a>";
    for (int i = 0; i < depth; ++i)
        s += "</a>";
    return s;
}

// The numeric cases sit on the borders: hex 110000 is one past the last Unicode code point, and
// kMaxDepth + 1 is the smallest depth refused, paired with the test below that accepts kMaxDepth
// itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedXml,
    ::testing::Values(Malformed{"Empty", ""}, Malformed{"TextOnly", "hello"}, Malformed{"Unclosed", "<a><b></b>"},
                      Malformed{"Mismatched", "<a></b>"}, Malformed{"TwoRoots", "<a/><b/>"},
                      Malformed{"DocumentType", "<!DOCTYPE a [<!ENTITY x \"y\">]><a>&x;</a>"},
                      Malformed{"UnknownEntity", "<a>&x;</a>"}, Malformed{"DuplicateAttribute", "<a b='1' b='2'/>"},
                      Malformed{"UnquotedAttribute", "<a b=1/>"}, Malformed{"JoinedAttributes", "<a b='1'c='2'/>"},
                      Malformed{"NullReference", "<a>&#0;</a>"}, Malformed{"HugeReference", "<a>&#x110000;</a>"},
                      Malformed{"Truncated", "<a b='1"}, Malformed{"TooDeep", Nested(XmlElement::kMaxDepth + 1)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XmlElementTest, NestingUpToTheLimitIsRead) { EXPECT_TRUE(XmlElement::Parse(Nested(XmlElement::kMaxDepth))); }

struct FloatText
{
    float value;
    const char* text;
};

class FloatTexts : public ::testing::TestWithParam<FloatText>
{
};

// Equality is exact in both directions, with no tolerance. NaN can't be a row here because it
// never equals itself; it has its own check further down.
TEST_P(FloatTexts, AreShortestAndReadBack)
{
    EXPECT_EQ(XmlValueText::Float(GetParam().value), GetParam().text);
    std::optional<float> back = XmlValueText::ParseFloat(GetParam().text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, GetParam().value);
}

// The expected texts fit seven significant digits, and nine where seven don't read back: 1/3 needs
// "0.333333343". Size alone doesn't decide the exponent form, as 10000000 becomes "1E+07" while
// 16777216 stays plain.
INSTANTIATE_TEST_SUITE_P(Cases, FloatTexts,
                         ::testing::Values(FloatText{0.0f, "0"}, FloatText{2.0f, "2"}, FloatText{0.5f, "0.5"},
                                           FloatText{1.25f, "1.25"}, FloatText{-3.75f, "-3.75"},
                                           FloatText{1.0f / 3.0f, "0.333333343"}, FloatText{1234567.0f, "1234567"},
                                           FloatText{0.0001f, "0.0001"}, FloatText{0.00001f, "1E-05"},
                                           FloatText{1.5e10f, "1.5E+10"}, FloatText{HUGE_VALF, "INF"},
                                           FloatText{-HUGE_VALF, "-INF"}, FloatText{1.0f / 60.0f, "0.0166666675"},
                                           FloatText{16777216.0f, "16777216"}, FloatText{10000000.0f, "1E+07"},
                                           FloatText{1234567.5f, "1234567.5"}, FloatText{0.000123f, "0.000123"}));

TEST(XmlValueTextTest, ReadsLenientlyAndRefusesWhatIsNoValue)
{
    EXPECT_EQ(XmlValueText::ParseFloat(" 2.0 "), 2.0f);
    EXPECT_EQ(XmlValueText::ParseFloat("+1e3"), 1000.0f);
    EXPECT_TRUE(std::isnan(*XmlValueText::ParseFloat("NaN")));
    // Infinity and NaN are accepted only in the spellings "INF", "-INF" and "NaN", so the
    // lower-case forms belong here. One leading plus is read, but not a second sign after it.
    for (const char* bad : {"", "1,5", "abc", "inf", "nan", "0x10", "1.5f", "+-1", "--1"})
        EXPECT_FALSE(XmlValueText::ParseFloat(bad)) << bad;

    EXPECT_EQ(XmlValueText::ParseInt32("\t42\n"), 42);
    EXPECT_EQ(XmlValueText::ParseInt32("-7"), -7);
    // 2147483648 is one past the largest 32-bit integer and has to be refused, not wrapped. Blanks
    // are dropped at the ends only, so "1 2" is no number.
    for (const char* bad : {"", "4.0", "2147483648", "seven", "1 2"})
        EXPECT_FALSE(XmlValueText::ParseInt32(bad)) << bad;

    EXPECT_EQ(XmlValueText::ParseBool(" true"), true);
    EXPECT_EQ(XmlValueText::ParseBool("0"), false);
    for (const char* bad : {"", "True", "yes", "2"})
        EXPECT_FALSE(XmlValueText::ParseBool(bad)) << bad;
}

} // namespace
