/*
 * Checks how script text becomes steps and errors, without an engine or a game. ParseScript
 * returns the scene, the steps and the errors together, and each test looks at these directly or
 * through Summary(), which flattens a step and its nested body into one comparable line. Blocks
 * keep their inner steps in body, so the top-level step count shows whether nesting was read
 * correctly. Line numbers start at 1 and include blank and comment lines, which is why the tests
 * put text ahead of the line they examine.
 */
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
    // The scene line is stored in s.scene and adds no step, which leaves 17 of the 18 lines.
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
    // The unit may touch the number or follow a space; "1.5s" and "2 s" are both read as seconds.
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
    // Describe() gives the condition back in script form, so it can be compared with the source
    // text.
    EXPECT_EQ(s.steps[12].condition.Describe(), "\"Lamp\" inactive");
    EXPECT_EQ(s.steps[16].condition.kind, Condition::Kind::Playing);
    EXPECT_EQ(s.steps[16].condition.field, "16 - cant_lift");
    // The step keeps its own line for messages, without the indentation in front.
    EXPECT_EQ(s.steps[9].text, "expect \"Coin\" InventoryOnFloorObject.Usable == false");
}

// A step as one line of text: its kind's number, its points, counts and condition, so one table
// shows what each line reads as.
std::string Summary(const Step& s)
{
    std::string out = std::to_string(static_cast<int>(s.kind));
    if (s.kind == Step::Kind::Press || s.kind == Step::Kind::Move || s.kind == Step::Kind::Hover ||
        s.kind == Step::Kind::Turn || s.kind == Step::Kind::Drag || s.kind == Step::Kind::TapObject ||
        s.kind == Step::Kind::TapPoint)
        out += " at " + s.at.Describe();
    if (s.kind == Step::Kind::Drag)
        out += " to " + s.to.Describe();
    // Zero means that the line gave no frame count: "move 3 4" gets no " in" part, while "in 20
    // frames" gives " in 20".
    if (s.frames)
        out += " in " + std::to_string(s.frames);
    // The cast drops fractions, so table rows should use whole degrees; the same goes for the
    // seconds of within below.
    if (s.kind == Step::Kind::Turn)
        out += " by " + std::to_string(static_cast<int>(s.degrees));
    if (s.kind == Step::Kind::Seed)
        out += " seed " + std::to_string(s.seed);
    if (s.kind == Step::Kind::SaveSlot || s.kind == Step::Kind::LoadSlot)
        out += " slot " + std::to_string(s.slot) + (s.refused ? " refused" : "");
    if (s.kind == Step::Kind::Expect || s.kind == Step::Kind::WaitUntil || s.kind == Step::Kind::If ||
        s.kind == Step::Kind::Repeat)
        out += " if " + s.condition.Describe();
    if (s.kind == Step::Kind::WaitUntil || s.kind == Step::Kind::Repeat)
        out += " within " + std::to_string(static_cast<int>(s.within));
    // Inner steps are written in braces by the same function, so an if inside an if shows as
    // nested braces.
    for (const Step& inner : s.body)
        out += " { " + Summary(inner) + " }";
    return out;
}

TEST(PlaythroughScriptTest, PointerStepsConditionsAndBlocksRead)
{
    using K = Step::Kind;
    // Builds the expected number from the enumeration itself, so reordering the kinds does not
    // break the table.
    auto k = [](K kind) { return std::to_string(static_cast<int>(kind)); };
    // Some rows read differently from how they are written. [1][3] becomes [1,3], near without a
    // limit shows the default 0.1, and an object name compared with a field loses its quotes.
    // Summary() leaves out a key's name, so "key Escape" shows its kind alone.
    const std::pair<const char*, std::string> cases[] = {
        {"press \"Crate\"", k(K::Press) + " at \"Crate\""},
        {"press 1.5 -2", k(K::Press) + " at 1.5 -2"},
        {"press \"Grid\" 2 -1.5", k(K::Press) + " at \"Grid\" 2 -1.5"},
        {"move \"Shelf\" in 20 frames", k(K::Move) + " at \"Shelf\" in 20"},
        {"move 3 4", k(K::Move) + " at 3 4"},
        {"release", k(K::Release)},
        {"hover \"HUD/InventoryButton\"", k(K::Hover) + " at \"HUD/InventoryButton\""},
        {"drag \"Lever\" to \"Lever\" 0 -1", k(K::Drag) + " at \"Lever\" to \"Lever\" 0 -1"},
        {"drag 0 0 to 2 1", k(K::Drag) + " at 0 0 to 2 1"},
        {"turn \"Dial\" by -90 in 40 frames", k(K::Turn) + " at \"Dial\" in 40 by -90"},
        {"turn \"Disc\" 1 0 by 180", k(K::Turn) + " at \"Disc\" 1 0 by 180"},
        {"tap \"Grid\" 1 2", k(K::TapObject) + " at \"Grid\" 1 2"},
        {"seed 42", k(K::Seed) + " seed 42"},
        {"save slot 3", k(K::SaveSlot) + " slot 3"},
        {"save slot 4 refused", k(K::SaveSlot) + " slot 4 refused"},
        {"load slot 0", k(K::LoadSlot) + " slot 0"},
        {"click through dialogue", k(K::ClickThroughDialogue)},
        {"restart point", k(K::RestartPoint)},
        {"expect \"Dog\" playing \"run\" on track 2", k(K::Expect) + " if \"Dog\" playing \"run\" on track 2"},
        {"expect \"Dog\" slot \"head\" shows \"hat\"", k(K::Expect) + " if \"Dog\" slot \"head\" shows \"hat\""},
        {"expect \"Input\" InputController.Exception == \"Dog\"",
         k(K::Expect) + " if \"Input\" InputController.Exception == Dog"},
        {"expect \"Input\" InputController.Exception != null",
         k(K::Expect) + " if \"Input\" InputController.Exception != null"},
        {"expect Muchocopter.FlyOn[2] == true", k(K::Expect) + " if Muchocopter.FlyOn[2] == true"},
        {"expect \"Grid\" Puzzle.Cells[1,3] == 0", k(K::Expect) + " if \"Grid\" Puzzle.Cells[1,3] == 0"},
        {"expect \"Grid\" Puzzle.Cells[1][3] == 0", k(K::Expect) + " if \"Grid\" Puzzle.Cells[1,3] == 0"},
        {"expect Bridge.Edges count == 6", k(K::Expect) + " if Bridge.Edges count == 6"},
        {"expect \"Crate\" x < 2.5", k(K::Expect) + " if \"Crate\" x < 2.5"},
        {"expect \"Crate\" y >= -1", k(K::Expect) + " if \"Crate\" y >= -1"},
        {"expect \"Crate\" near 1 2", k(K::Expect) + " if \"Crate\" near 1 2 within 0.1"},
        {"expect not \"Crate\" near 1 2 within 0.5", k(K::Expect) + " if not \"Crate\" near 1 2 within 0.5"},
        {"expect checkpoint", k(K::Expect) + " if checkpoint"},
        {"expect not cursor visible", k(K::Expect) + " if not cursor visible"},
        {"expect \"Radio\" volume \"music\" <= 0.5", k(K::Expect) + " if \"Radio\" volume \"music\" <= 0.5"},
        {"expect collection has \"Fish\"", k(K::Expect) + " if collection has \"Fish\""},
        {"expect storytellers has \"Kran\"", k(K::Expect) + " if storytellers has \"Kran\""},
        {"expect scene \"MainMenu\"", k(K::Expect) + " if scene \"MainMenu\""},
        {"wait until scene \"Location_1\" within 60s", k(K::WaitUntil) + " if scene \"Location_1\" within 60"},
        {"if \"Lamp\" active then tap \"Lamp\"", k(K::If) + " if \"Lamp\" active { " + k(K::TapObject) + " at \"Lamp\" }"},
        {"if not checkpoint then key Escape", k(K::If) + " if not checkpoint { " + k(K::Key) + " }"},
        {"if \"Lamp\" active then if not checkpoint then key Escape",
         k(K::If) + " if \"Lamp\" active { " + k(K::If) + " if not checkpoint { " + k(K::Key) + " } }"},
    };
    for (const auto& [line, summary] : cases)
    {
        auto s = ParseScript(line, "t.play");
        ASSERT_TRUE(s.errors.empty()) << line << ": " << s.errors.front();
        // An if and the step after its then must form one step, with the inner one in the body and
        // not beside it.
        ASSERT_EQ(s.steps.size(), 1u) << line;
        EXPECT_EQ(Summary(s.steps[0]), summary) << line;
    }
}

TEST(PlaythroughScriptTest, ARepeatHoldsTheStepsUpToItsEndAndBlocksNest)
{
    auto s = ParseScript(R"(
        tap "Start"
        repeat until "Light" active within 30 s
          press "Dial"
          repeat until "Dial" Dial.Angle >= 90
            move "Dial" 1 0 in 2 frames
          end
          release
        end
        expect "Light" active
    )");
    ASSERT_TRUE(s.errors.empty()) << s.errors.front();
    // The tap, the outer repeat and the last expectation. An end closes its block and adds no
    // step.
    ASSERT_EQ(s.steps.size(), 3u);
    const Step& outer = s.steps[1];
    EXPECT_EQ(outer.kind, Step::Kind::Repeat);
    EXPECT_DOUBLE_EQ(outer.within, 30.0);
    // The press, the inner repeat and the release: the first end closes the inner repeat, so the
    // release still belongs to the outer one.
    ASSERT_EQ(outer.body.size(), 3u);
    EXPECT_EQ(outer.body[1].kind, Step::Kind::Repeat);
    // A repeat that names no limit gets 20 seconds.
    EXPECT_DOUBLE_EQ(outer.body[1].within, 20.0);
    ASSERT_EQ(outer.body[1].body.size(), 1u);
    EXPECT_EQ(outer.body[1].body[0].frames, 2);
    EXPECT_EQ(outer.body[2].kind, Step::Kind::Release);
    // Numbering goes on through the nested blocks, the end lines and the empty first line.
    EXPECT_EQ(s.steps[2].line, 10);
}

TEST(PlaythroughScriptTest, ARestartPointStandsOnlyAtAScriptsTopLevel)
{
    // A continued run skips whole steps up to the point, so it cannot sit inside a block.
    auto s = ParseScript("repeat until checkpoint\nrestart point\nend\nrestart point", "r.play");
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_NE(s.errors[0].find("r.play:2: a restart point cannot be inside a repeat"), std::string::npos) << s.errors[0];
    ASSERT_EQ(s.steps.size(), 2u);
    EXPECT_EQ(s.steps[1].kind, Step::Kind::RestartPoint);
}

TEST(PlaythroughScriptTest, LinesThatCannotBeReadAreReportedWithTheirNumbers)
{
    struct Case
    {
        const char* line;
        const char* message;
    };
    // Each row holds a single mistake and names a part of the message that tells the writer what
    // was expected. The last two rows are about blocks: an end with nothing open, and a repeat
    // still open when the text runs out.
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
        {"press", "press where?"},
        {"move \"Dial\" in 0 frames", "in needs a number of frames"},
        {"turn \"Dial\" 90", "turn needs an angle"},
        {"expect \"Dog\" playing \"run\" on track", "on track 1"},
        {"expect Puzzle.Cells[1 == 0", "not closed"},
        {"expect Puzzle.Cells[-1] == 0", "whole number"},
        {"expect Puzzle.Cells[1] count == 2", "not of an element"},
        {"expect \"Crate\" near 1", "near needs a world point"},
        {"expect \"Radio\" volume music == 1", "sound's name in quotes"},
        {"expect collection \"Fish\"", "collection has"},
        {"if \"Lamp\" active tap \"Lamp\"", "if CONDITION then STEP"},
        {"if \"Lamp\" active then repeat until checkpoint", "cannot follow then"},
        {"if \"Lamp\" active then", "after then is missing"},
        {"seed -3", "seed needs a whole number"},
        {"save slot", "save slot N"},
        {"click through", "click through dialogue"},
        {"restart", "write: restart point"},
        {"if checkpoint then restart point", "line of its own"},
        {"end", "end without a repeat"},
        {"repeat until checkpoint", "repeat without its end"},
    };
    for (const Case& c : cases)
    {
        // The comment line in front moves the tested line to 2, so the check also shows that
        // comment lines are counted.
        auto s = ParseScript(std::string("# first line\n") + c.line, "bad.play");
        // One mistake must give exactly one error. For "then repeat until checkpoint", for
        // example, the missing end must not be reported as well.
        ASSERT_EQ(s.errors.size(), 1u) << c.line;
        EXPECT_NE(s.errors[0].find("bad.play:2: "), std::string::npos) << s.errors[0];
        EXPECT_NE(s.errors[0].find(c.message), std::string::npos) << c.line << " gave: " << s.errors[0];
        // A line with an error leaves no half-read step behind, and neither does a repeat without
        // its end.
        EXPECT_TRUE(s.steps.empty());
    }
}

} // namespace
