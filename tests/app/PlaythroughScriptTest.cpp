#include <gtest/gtest.h>

#include "app/playthrough/PlaythroughScript.h"

using playthrough::Condition;
using playthrough::ParseScript;
using playthrough::Step;

namespace
{

TEST(PlaythroughScriptTest, EveryStepKindReadsWithItsArguments)
{
    auto s = ParseScript(R"(
        scene "CoreTest"          # the scene to play
        tap "Door"
        tap 1.5 -2
        tap body
        drag "coin" to "Lock"
        key Escape
        wait 1.5s
        wait 2 s
        wait 30 frames
        wait until player state PlayerIdle within 5s
        expect "Coin" InventoryOnFloorObject.Usable == false
        expect not inventory has "coin # not a comment"
        expect inventory count >= 2
        expect "Lamp" inactive
        expect log containing "walk ends"
        expect sound "power"
        expect effect Book
        expect "Player/Girl" playing "16 - cant_lift"
    )",
                         "t.play");
    ASSERT_TRUE(s.errors.empty()) << s.errors.front();
    EXPECT_EQ(s.scene, "CoreTest");
    ASSERT_EQ(s.steps.size(), 17u);
    EXPECT_EQ(s.steps[0].kind, Step::Kind::TapObject);
    EXPECT_EQ(s.steps[0].target, "Door");
    EXPECT_EQ(s.steps[0].line, 3);
    EXPECT_EQ(s.steps[1].kind, Step::Kind::TapPoint);
    EXPECT_FLOAT_EQ(s.steps[1].y, -2.0f);
    EXPECT_EQ(s.steps[2].kind, Step::Kind::TapBody);
    EXPECT_EQ(s.steps[3].item, "coin");
    EXPECT_EQ(s.steps[3].target, "Lock");
    EXPECT_EQ(s.steps[4].target, "Escape");
    EXPECT_DOUBLE_EQ(s.steps[5].amount, 1.5);
    EXPECT_DOUBLE_EQ(s.steps[6].amount, 2.0);
    EXPECT_EQ(s.steps[7].kind, Step::Kind::WaitFrames);
    EXPECT_DOUBLE_EQ(s.steps[8].within, 5.0);
    EXPECT_EQ(s.steps[8].condition.subject, "PlayerIdle");
    const Condition& field = s.steps[9].condition;
    EXPECT_EQ(field.kind, Condition::Kind::Field);
    EXPECT_EQ(field.component, "InventoryOnFloorObject");
    EXPECT_EQ(field.field, "Usable");
    EXPECT_EQ(field.value, false);
    EXPECT_TRUE(s.steps[10].condition.negated);
    EXPECT_EQ(s.steps[10].condition.subject, "coin # not a comment");
    EXPECT_EQ(s.steps[11].condition.op, ">=");
    EXPECT_EQ(s.steps[12].condition.Describe(), "\"Lamp\" inactive");
    EXPECT_EQ(s.steps[16].condition.kind, Condition::Kind::Playing);
    EXPECT_EQ(s.steps[16].condition.field, "16 - cant_lift");
    EXPECT_EQ(s.steps[9].text, "expect \"Coin\" InventoryOnFloorObject.Usable == false");
}

TEST(PlaythroughScriptTest, LinesThatCannotBeReadAreReportedWithTheirNumbers)
{
    struct Case
    {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"jump \"Door\"", "unknown step 'jump'"},
        {"tap Door", "tap what?"},
        {"tap \"Door", "not closed"},
        {"wait 3 parsecs", "wait how long?"},
        {"wait until player mood happy", "after 'player'"},
        {"expect \"Coin\" Usable == 1", "Component.Field"},
        {"expect \"Coin\" Item.Usable is true", "operator"},
        {"drag \"coin\" \"Lock\"", "drag \"item key\" to"},
        {"expect player state PlayerIdle now", "unexpected 'now'"},
    };
    for (const Case& c : cases)
    {
        auto s = ParseScript(std::string("# first line\n") + c.line, "bad.play");
        ASSERT_EQ(s.errors.size(), 1u) << c.line;
        EXPECT_NE(s.errors[0].find("bad.play:2: "), std::string::npos) << s.errors[0];
        EXPECT_NE(s.errors[0].find(c.message), std::string::npos) << c.line << " gave: " << s.errors[0];
        EXPECT_TRUE(s.steps.empty());
    }
}

} // namespace
