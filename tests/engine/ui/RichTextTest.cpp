/*
 * Checks how sprite tags inside a string are split into text and sprite runs, and how the Text
 * component exposes those runs. Two helpers build the expected runs, and a table feeds
 * RichText::Parse with valid and malformed tags.
 */
#include <engine/ui/RichText.hpp>
#include <engine/ui/Text.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::TextRun;
using Runs = std::vector<TextRun>;

// The sprite name stays empty and the index 0, the values a text run is expected to carry.
TextRun Plain(std::string text)
{
    return TextRun{TextRun::Kind::Text, std::move(text), {}, 0};
}

TextRun Sprite(std::string name, int index)
{
    return TextRun{TextRun::Kind::Sprite, {}, std::move(name), index};
}

TEST(RichText, SpriteTagsSplitTextIntoRuns)
{
    // A missing index means 0 and a bare number means a sprite without a name. A negative index,
    // or one too large for a 32-bit int such as 99999999999, makes the tag plain text.
    struct Case {
        const char* text;
        Runs runs;
    } const cases[] = {
        {"<sprite=\"AdsIcon\" index=0> Watch", {Sprite("AdsIcon", 0), Plain(" Watch")}},
        {"x<sprite=\"CashIcon\" index=12>y", {Plain("x"), Sprite("CashIcon", 12), Plain("y")}},
        {"<sprite=\"A\"><sprite=3>", {Sprite("A", 0), Sprite("", 3)}},
        {"<sprite name=\"B\" index=2>", {Sprite("B", 2)}},
        {"<sprite index=4>", {Sprite("", 4)}},
        {"获得 <sprite=\"CashIcon\" index=0>100", {Plain("获得 "), Sprite("CashIcon", 0), Plain("100")}},
        {"", {}},
        // Malformed tags stay as written and merge with the text around them.
        {"a<sprite=\"CashIcon\" index=0", {Plain("a<sprite=\"CashIcon\" index=0")}},
        {"<sprite>", {Plain("<sprite>")}},
        {"<sprite=\"\">", {Plain("<sprite=\"\">")}},
        {"<sprite=\"Cash>", {Plain("<sprite=\"Cash>")}},
        {"<sprite=\"Cash\" index=x>", {Plain("<sprite=\"Cash\" index=x>")}},
        {"<sprite=\"Cash\"index=1>", {Plain("<sprite=\"Cash\"index=1>")}},
        {"<sprite=\"Cash\" index=-1>", {Plain("<sprite=\"Cash\" index=-1>")}},
        {"<sprite=\"Cash\" index=99999999999>", {Plain("<sprite=\"Cash\" index=99999999999>")}},
        {"<sprite=\"Cash\" size=2>", {Plain("<sprite=\"Cash\" size=2>")}},
        {"<spritex=\"Cash\">", {Plain("<spritex=\"Cash\">")}},
        {"<sprite<sprite=\"A\">", {Plain("<sprite"), Sprite("A", 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Runs runs;
        engine::RichText::Parse(c.text, runs);
        EXPECT_EQ(runs, c.runs);
    }
}

// Runs must be worked out again after either the text or the switch changes. Empty text gives no
// runs, not one empty run.
TEST(Text, RunsFollowTheTextAndTheRichTextSwitch)
{
    engine::Text text;
    text.SetText("<sprite=\"CashIcon\" index=0>5");
    EXPECT_EQ(text.Runs(), (Runs{Sprite("CashIcon", 0), Plain("5")}));
    text.SetRichTextEnabled(false);
    EXPECT_EQ(text.Runs(), Runs{Plain("<sprite=\"CashIcon\" index=0>5")});
    text.SetText("");
    EXPECT_TRUE(text.Runs().empty());
}

} // namespace
