// An edit of a content file's text changes the value it names and nothing else: the bytes around it stay as
// written, in the file's own layout, whether the file is laid out a member a line or written inline.
#include "ember/editor/JsonText.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using ember::JsonText;
using Pointer = JsonText::Pointer;

// The layout of a level file: one space a step, one member or item a line, with a hand-written inline call.
const std::string kLevel = R"({
 "root": {
  "name": "Level",
  "transform": {
   "localPosition": [
    0,
    -0.25,
    6.0
   ]
  },
  "components": [],
  "children": [
   {
    "name": "A",
    "onLearnt": [{"target": "#hint", "method": "Hide"}]
   },
   {
    "name": "B"
   }
  ]
 }
}
)";

// The edit is a plain function pointer, so a case's lambda can capture nothing and works only on
// the text it is handed.
struct Case {
    const char* what;
    void (*edit)(JsonText&);
    std::string expected;
};

// Swaps the first occurrence of from in kLevel. A from that does not occur makes replace throw
// std::out_of_range, so a mistyped case cannot pass as an unchanged text.
std::string Replaced(const std::string& from, const std::string& to) {
    std::string text = kLevel;
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Each case edits a fresh copy of kLevel and compares the whole text, so bytes changed outside the
// named value fail as well. The cases cover both layouts in the sample: members on lines of their
// own, and the inline call in onLearnt.
TEST(JsonText, EditsChangeOnlyWhatTheyNameInTheFilesOwnLayout) {
    const Case cases[] = {
        {"a number in a list a line",
         [](JsonText& t) { t.Replace(Pointer("/root/transform/localPosition/2"), JsonText::Number(7.5f)); },
         Replaced("    6.0\n", "    7.5\n")},
        {"a list written anew changes only the numbers that read otherwise",
         [](JsonText& t) {
             // The file already reads 0, -0.25 and 6.0, so only the third number may be rewritten.
             t.Replace(Pointer("/root/transform/localPosition"),
                       {JsonText::Number(0.0f), JsonText::Number(-0.25f), JsonText::Number(7.5f)});
         },
         Replaced("    6.0\n", "    7.5\n")},
        {"a member added to an object laid out a line each",
         [](JsonText& t) { t.Set(Pointer("/root/children/1"), "active", false); },
         Replaced("    \"name\": \"B\"\n", "    \"name\": \"B\",\n    \"active\": false\n")},
        {"a list added where members are a line each",
         [](JsonText& t) {
             // The new list takes the layout of its surroundings: one number a line, indented one
             // space deeper than its key.
             t.Set(Pointer("/root/transform"), "localScale", {1, 2, 1});
         },
         Replaced("    6.0\n   ]\n", "    6.0\n   ],\n   \"localScale\": [\n    1,\n    2,\n    1\n   ]\n")},
        {"a member added to an inline call",
         [](JsonText& t) { t.Set(Pointer("/root/children/0/onLearnt/0"), "argument", "x"); },
         Replaced("\"method\": \"Hide\"}", "\"method\": \"Hide\", \"argument\": \"x\"}")},
        {"an object put into an empty list",
         [](JsonText& t) {
             // The nested braces make an object with one member, type. An empty list has no item
             // whose layout could be followed, yet the object is expected spread over lines like
             // the rest of the file.
             t.Insert(Pointer("/root/components"), 0, {{"type", "Light"}});
         },
         Replaced("\"components\": [],", "\"components\": [\n   {\n    \"type\": \"Light\"\n   }\n  ],")},
        {"the first item removed", [](JsonText& t) { t.Erase(Pointer("/root/children/0")); },
         Replaced(
             "   {\n    \"name\": \"A\",\n    \"onLearnt\": [{\"target\": \"#hint\", \"method\": \"Hide\"}]\n   },\n",
             "")},
        {"the last member removed", [](JsonText& t) { t.Erase(Pointer("/root/children/0/onLearnt")); },
         Replaced("\"A\",\n    \"onLearnt\": [{\"target\": \"#hint\", \"method\": \"Hide\"}]\n", "\"A\"\n")},
        {"the only item removed", [](JsonText& t) { t.Erase(Pointer("/root/children/0/onLearnt/0")); },
         Replaced("[{\"target\": \"#hint\", \"method\": \"Hide\"}]", "[]")},
        {"an item copied after itself, as written",
         [](JsonText& t) { t.InsertCopy(Pointer("/root/children/0"), Pointer("/root/children"), 1); },
         Replaced("   {\n    \"name\": \"B\"",
                  "   {\n    \"name\": \"A\",\n    \"onLearnt\": [{\"target\": \"#hint\", \"method\": \"Hide\"}]\n"
                  "   },\n   {\n    \"name\": \"B\"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JsonText text(kLevel);
        c.edit(text);
        EXPECT_EQ(text.Text(), c.expected);
        // The parsed value has to keep up with the text after an edit, so it is checked against a
        // fresh parse of the expected file.
        EXPECT_EQ(text.Value(), nlohmann::json::parse(c.expected));
    }
}

TEST(JsonText, NumbersAreWrittenAsADesignerWouldWriteThem) {
    // Widened to double, 0.1f would print as 0.10000000149011612, so the shortest digits that give
    // the float are expected instead. Whole numbers lose their ".0" and negative zero its sign.
    const std::pair<float, std::string> cases[] = {{0.1f, "0.1"}, {2.0f, "2"},      {-0.25f, "-0.25"},
                                                   {-0.0f, "0"},  {1e-5f, "1e-05"}, {123.456f, "123.456"}};
    for (const auto& [value, written] : cases) EXPECT_EQ(JsonText::Number(value).dump(), written) << value;
}

TEST(JsonText, RefusesWhatIsNotThereAndTextThatIsNotJson) {
    JsonText text(kLevel);
    // Four edits that cannot be done: a replacement where there is no member, a member set on a
    // string, an insertion at 3 in a list of two, where even the slot after the last is 2, and the
    // removal of the whole document, which the empty pointer names.
    EXPECT_THROW(text.Replace(Pointer("/root/missing"), 1), std::out_of_range);
    EXPECT_THROW(text.Set(Pointer("/root/name"), "x", 1), std::out_of_range);
    EXPECT_THROW(text.Insert(Pointer("/root/children"), 3, 1), std::out_of_range);
    EXPECT_THROW(text.Erase(Pointer("")), std::out_of_range);
    // Checked after all four refusals, so none of them may have changed the text before throwing.
    EXPECT_EQ(text.Text(), kLevel);
    // Broken text is refused on construction, with a different exception from the one for a place
    // that does not exist.
    EXPECT_THROW(JsonText("{\"root\": "), std::invalid_argument);
}

} // namespace
