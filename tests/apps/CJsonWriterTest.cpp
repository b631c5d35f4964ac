/*
 * Checks the JSON text that CJsonWriter produces. A table feeds single strings to Quote and
 * compares the escaped result, with the stress on control characters and broken UTF-8. One further
 * test writes a whole document call by call into a string stream and compares it character by
 * character, since blanks and line breaks are part of what is promised.
 */
#include "apps/session/CJsonWriter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{

struct QuoteCase
{
    const char* pszName;
    std::string strText;
    std::string strJson;
};

class CJsonWriterQuoteTest : public testing::TestWithParam<QuoteCase>
{
};

TEST_P(CJsonWriterQuoteTest, EscapesSoThatAnyTextIsValidJson)
{
    EXPECT_EQ(CJsonWriter::Quote(GetParam().strText), GetParam().strJson);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CJsonWriterQuoteTest,
    testing::Values(QuoteCase{"Plain", "Fish & chips", "\"Fish & chips\""},
                    QuoteCase{"QuoteAndBackslash", "say \"hi\" \\", "\"say \\\"hi\\\" \\\\\""},
                    QuoteCase{"ShortEscapes", "\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
                    QuoteCase{"OtherControlCharacters", std::string("\x01\x1f\x7f", 3),
                              "\"\\u0001\\u001f\x7f\""},
                    QuoteCase{"ZeroByte", std::string("a\0b", 3), "\"a\\u0000b\""},
                    QuoteCase{"SlashStaysAsItIs", "a/b", "\"a/b\""},
                    QuoteCase{"Utf8PassesThrough",
                              "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
                              "\"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\""},
                    QuoteCase{"StrayContinuationByte", "a\x80z", "\"a\\ufffdz\""},
                    QuoteCase{"Latin1Byte", "caf\xE9", "\"caf\\ufffd\""},
                    QuoteCase{"CutSequence", "\xE2\x82", "\"\\ufffd\\ufffd\""},
                    QuoteCase{"OverlongForm", "\xC0\xAF", "\"\\ufffd\\ufffd\""},
                    QuoteCase{"Surrogate", "\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
                    QuoteCase{"BeyondTheLastCodePoint", "\xF4\x90\x80\x80",
                              "\"\\ufffd\\ufffd\\ufffd\\ufffd\""}),
    [](const testing::TestParamInfo<QuoteCase>& info) { return info.param.pszName; });

// Key and value calls alternate inside an object, while array items come without keys. The writer
// supplies commas, line breaks and indentation itself, two blanks for each open block level.
TEST(CJsonWriterTest, BlockAndInlineLayouts)
{
    std::ostringstream out;
    CJsonWriter json(out);
    json.BeginObject();
    json.Key("name");
    json.String("a");
    json.Key("size");
    json.BeginArray(EJsonLayout::Inline);
    json.Int(-3);
    json.Int(4);
    json.EndArray();
    json.Key("empty");
    // An empty container closes on its own line as [] even in the block layout, with no line break
    // inside.
    json.BeginArray();
    json.EndArray();
    json.Key("list");
    json.BeginArray();
    json.BeginObject();
    json.Key("on");
    json.Bool(true);
    json.EndObject();
    json.BeginObject(EJsonLayout::Inline);
    json.Key("off");
    json.Bool(false);
    json.Key("deep");
    // This array asks for no layout of its own, yet it prints as ["x"] on the same line: whatever
    // is nested in an inline container stays inline, or the line would be broken in the middle.
    json.BeginArray();
    json.String("x");
    json.EndArray();
    json.EndObject();
    json.EndArray();
    json.EndObject();
    json.Finish();
    EXPECT_EQ(out.str(), "{\n"
                         "  \"name\": \"a\",\n"
                         "  \"size\": [-3, 4],\n"
                         "  \"empty\": [],\n"
                         "  \"list\": [\n"
                         "    {\n"
                         "      \"on\": true\n"
                         "    },\n"
                         "    {\"off\": false, \"deep\": [\"x\"]}\n"
                         "  ]\n"
                         "}\n");
}

} // namespace
