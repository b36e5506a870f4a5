/*
 * Checks what scripts can read from a running game and how a run reports success or failure. Most
 * tests prepare objects, play a script and compare the result's ok flag, step count, failed line
 * and message; the long tables do this once for each row in the same game. Tests that need
 * something to happen during a run build their own runner and hook into its frames. Sounds and
 * checkpoints are counted from the last action, so the order of hovers and expectations in those
 * scripts matters.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "core/audio/SoundHelperObject.h"
#include "engine/asset/AssetCatalog.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "persistence/save/SaveLoadMenu.h"
#include "tests/app/PlaythroughFixture.h"

namespace
{

using playthrough_test::PlaythroughFixture;
using PlaythroughRunnerTest = PlaythroughFixture;

TEST_F(PlaythroughRunnerTest, AScriptTapsWaitsAndChecksTheGamesOwnState)
{
    // The tap returns while the walk is still going on, so PlayerMove can be seen first; the wait
    // then lets the walk finish before the vertex is checked.
    auto r = Play(R"(
        tap "Box"
        expect player state PlayerMove
        expect log " set transition PlayerMove"
        wait until player state PlayerIdle within 10s
        expect "Box" EmptyObject.Active == true
        expect "Map" VerticeMovementMap.CurrentPlayerVertice == 2
        expect "Box" active
        expect inventory count 0
    )");
    EXPECT_TRUE(r.ok) << out.str();
    // Waits and expectations count as steps just as the tap does.
    EXPECT_EQ(r.stepsRun, 8);
    EXPECT_NE(out.str().find("passed: 8 steps"), std::string::npos) << out.str();
}

TEST_F(PlaythroughRunnerTest, ATapOnAnObjectGoesToThePartNoClickableInFrontCovers)
{
    // Something clickable in front of the box's middle and lower half (as the player's body over an
    // exit it stands on): the tap lands on the box's free upper part, as a player's would.
    auto* cover = AddInteractable<EmptyObject>("Cover", 0, 0.0f);
    cover->GetGameObject()->SetLayer(engine::LayerMask::NameToLayer("Clickable"));
    // The cover spans y from 1.25 to 2.25 and the box y from 1.5 to 2.5, so the box's middle at y
    // 2 is hidden and just the strip above 2.25 is free. With z -1 the cover is nearer to the
    // camera.
    cover->GetTransform()->SetPosition({4, 1.75f, -1});
    cover->GetGameObject()->AddComponent<engine::BoxCollider2D>()->SetSize({1.2f, 1});
    auto r = Play(R"(
        tap "Box"
        wait until player state PlayerIdle within 10s
        expect "Map" VerticeMovementMap.CurrentPlayerVertice == 2
    )");
    EXPECT_TRUE(r.ok) << out.str();
}

TEST_F(PlaythroughRunnerTest, APathFindsTheOneObjectWhosePathEndsWithIt)
{
    using engine::GameObject;
    using playthrough::Runner;
    // A restore can leave an object under another root than a fresh run does.
    auto child = [](GameObject* parent, const char* name)
    {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetParent(parent->GetTransform(), false);
        return o;
    };
    GameObject* girl = child(child(GameObject::Create("Frame"), "Hero"), "Girl");
    EXPECT_EQ(Runner::FindObject("Frame/Hero/Girl"), girl);
    // One object has a path that ends this way, so the missing root does no harm.
    EXPECT_EQ(Runner::FindObject("Hero/Girl"), girl);
    EXPECT_EQ(Runner::FindObject("ero/Girl"), nullptr) << "only whole names match";

    // A root's own path wins; two objects that only end so: the path names neither.
    GameObject* rootGirl = child(GameObject::Create("Hero"), "Girl");
    EXPECT_EQ(Runner::FindObject("Hero/Girl"), rootGirl);
    child(child(GameObject::Create("Other"), "Pet"), "Girl");
    child(child(GameObject::Create("Another"), "Pet"), "Girl");
    // Neither match is a whole path, so the search gives null instead of picking one by creation
    // order.
    EXPECT_EQ(Runner::FindObject("Pet/Girl"), nullptr);
}

TEST_F(PlaythroughRunnerTest, AWrongExpectationStopsTheRunAndSaysWhatWasFound)
{
    struct Case
    {
        const char* script;
        const char* message;
    };
    // The messages are matched as parts of the full text. No row changes the game, so the player
    // is still in PlayerIdle and has the form Girl when the later rows ask.
    const Case cases[] = {
        {"expect \"Box\" EmptyObject.Active == false", "expected \"Box\" EmptyObject.Active == false, but it is true"},
        {"expect \"Nothing\" active", "there is no object \"Nothing\""},
        {"tap \"Nothing\"", "there is no object \"Nothing\" in the open scenes"},
        {"expect player state PlayerCutscene", "but the player is in PlayerIdle"},
        {"wait until player form CubeHead within 0.5s", "waited 0.5 s for player form CubeHead, but the player's form is Girl"},
        {"expect sound \"power\"", "no sound was asked for"},
        {"expect \"Box\" EmptyObject.Speed == 1", "EmptyObject has no field Speed"},
    };
    for (const Case& c : cases)
    {
        out.str("");
        auto r = Play(std::string("wait 1 frame\n") + c.script);
        EXPECT_FALSE(r.ok) << c.script;
        EXPECT_EQ(r.failedLine, 2) << c.script;
        EXPECT_NE(r.message.find(c.message), std::string::npos) << c.script << "\n gave: " << r.message;
        EXPECT_NE(out.str().find("FAIL  test.play:2"), std::string::npos) << out.str();
    }
}

TEST_F(PlaythroughRunnerTest, AScriptWithUnreadableLinesRunsNothing)
{
    // The first line is valid and would start a walk. All lines are parsed before any is run, so
    // the bad second line keeps the player in PlayerIdle.
    auto r = Play("tap \"Box\"\nfly away\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.stepsRun, 0);
    EXPECT_NE(r.message.find("test.play:2: unknown step 'fly'"), std::string::npos) << r.message;
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);
}

TEST_F(PlaythroughRunnerTest, ConditionsReadReferencesElementsPositionsAndTheSaveManagersLists)
{
    // The dial refers to itself, which gives the reference conditions a name to compare with.
    dial->Target = dial->GetGameObject();
    dial->Grid(1, 2) = 5;
    auto* radio = engine::GameObject::Create("Radio");
    // The radio is off while its component is added and filled, so it becomes active with the
    // "music" entry in place.
    radio->SetActive(false);
    auto* sounds = radio->AddComponent<SoundHelperObject>();
    sounds->AudioClipToRelativeDictionary.Set("music", 0.5f);
    radio->SetActive(true);
    auto* saves = engine::GameObject::Create("SaveLoadMenu")->AddComponent<SaveLoadMenu>();
    saves->_saveGame->TellersForAchieve.Add("Kran");
    saves->_saveGame->collection.Add("Fish");
    auto lockController = std::make_shared<engine::AnimatorController>("Tooth");
    lockController->AddState({.name = "Black", .loop = true, .next = {}, .events = {}});
    lockController->AddState({.name = "Red", .loop = true, .next = {}, .events = {}});
    auto* tooth = engine::GameObject::Create("Tooth")->AddComponent<engine::Animator>();
    tooth->SetController(lockController);
    // Plays the state that was added second, so an answer that simply named the controller's first
    // state would be wrong.
    tooth->Play("Red");
    E().Step();
    struct Case
    {
        const char* condition;
        bool holds;
        // Part of the message expected from whichever form fails: the plain condition when holds
        // is false, the negated one when it is true.
        const char* found;
    };
    // Rows without an object name find a PointerProbe by its component; the dial and the button
    // both have one, so they read Flags, which is the same on both, while Grid rows name the dial,
    // whose element was changed. Without "within", near allows 0.1, so 4.05 against 4 passes; 4.5
    // is 0.5 away and fails a limit of 0.4. A sound with no volume entry counts as 1.
    const Case cases[] = {
        {"\"Input\" InputController.Exception == null", true, "it is null"},
        {"\"Input\" InputController.Exception == \"Box\"", false, "it is null"},
        {"\"Dial\" PointerProbe.Target == \"Dial\"", true, "it is \"Dial\""},
        {"\"Dial\" PointerProbe.Target != null", true, "it is \"Dial\""},
        {"\"Dial\" PointerProbe.Target == 3", false, "compare it with an object's name or null"},
        {"PointerProbe.Flags[1] == true", true, "it is true"},
        {"PointerProbe.Flags[2] == true", false, "it is false"},
        {"PointerProbe.Flags[3] == true", false, "it has 3 elements"},
        {"PointerProbe.Flags count == 3", true, "it has 3 elements"},
        {"\"Dial\" PointerProbe.Grid[1,2] == 5", true, "it is 5"},
        {"\"Dial\" PointerProbe.Grid[2,0] == 5", false, "it is 2 by 3"},
        {"\"Dial\" PointerProbe.Grid[1] == 5", false, "2 dimensions, not 1"},
        {"\"Dial\" PointerProbe.Downs count == 1", false, "no array or list"},
        {"Ghost.Things count == 1", false, "no object of the open scenes has a component Ghost"},
        {"\"Box\" x == 4", true, "it is at 4 2"},
        {"\"Box\" y > 2.5", false, "it is at 4 2"},
        {"\"Box\" near 4.05 2", true, "it is at 4 2"},
        {"\"Box\" near 4.5 2 within 0.4", false, "it is at 4 2"},
        {"\"Radio\" volume \"music\" == 0.5", true, "the relative volume of \"music\" is 0.5"},
        {"\"Radio\" volume \"voice\" == 1", true, "is 1 (no entry)"},
        {"\"Box\" volume \"music\" == 1", false, "\"Box\" has no sound helper"},
        {"cursor visible", true, "the cursor is shown"},
        {"storytellers has \"Kran\"", true, "met: \"Kran\""},
        {"storytellers has \"Hawk\"", false, "met: \"Kran\""},
        {"collection has \"Fish\"", true, "the save manager's collection holds \"Fish\""},
        {"scene \"Gameplay\"", true, "open: \"Gameplay\""},
        {"scene \"MainMenu\"", false, "open: \"Gameplay\""},
        {"\"Dial\" playing \"spin\" on track 2", false, "\"Dial\" has no skeleton"},
        {"\"Tooth\" playing \"Red\"", true, "its animator plays \"Red\""},
        {"\"Tooth\" playing \"Black\"", false, "its animator plays \"Red\""},
        {"\"Tooth\" playing \"Red\" on track 1", false, "its animator has no track 1"},
        {"\"Dial\" slot \"face\" shows \"smile\"", false, "\"Dial\" has no skeleton"},
    };
    for (const Case& c : cases)
    {
        out.str("");
        auto r = Play(std::string("expect ") + c.condition);
        EXPECT_EQ(r.ok, c.holds) << c.condition << "\n" << out.str();
        if (!c.holds)
        {
            EXPECT_NE(r.message.find(c.found), std::string::npos) << c.condition << "\n gave: " << r.message;
        }
        out.str("");
        auto negated = Play(std::string("expect not ") + c.condition);
        // Negation also turns round conditions that cannot be evaluated: Flags[3] is past the end,
        // so the plain form fails and the "not" form passes.
        EXPECT_EQ(negated.ok, !c.holds) << "not " << c.condition;
        if (c.holds)
        {
            EXPECT_NE(negated.message.find(c.found), std::string::npos) << c.condition << "\n gave: " << negated.message;
        }
    }
    engine::Cursor::SetVisible(false);
    EXPECT_TRUE(Play("expect not cursor visible").ok);
}

TEST_F(PlaythroughRunnerTest, SoundsAreReadFromWhatWasAskedSinceTheLastAction)
{
    auto* radio = engine::GameObject::Create("Radio");
    radio->SetActive(false);
    auto* sounds = radio->AddComponent<SoundHelperObject>();
    // Each clip goes into the catalog and, under the same name, into the helper's dictionary,
    // through which OnSoundEvent is asked for it.
    for (const char* name : {"before", "after"})
    {
        auto clip = engine::AudioClip::Create(name, 1000, 1, 1000);
        engine::AssetCatalog::Get().Add(clip);
        sounds->StringToAudioClipDictionary.Set(name, clip);
    }
    radio->SetActive(true);
    E().Step();
    sounds->OnSoundEvent("before");
    // Built here instead of through Play(), because AfterFrame must be set before the run starts.
    playthrough::Runner runner(E(), out);
    // The game asks for "after" in the hover's frame; "before" was asked before the run.
    runner.AfterFrame = [&, asked = false](double) mutable
    {
        if (!asked)
            sounds->OnSoundEvent("after");
        asked = true;
    };
    auto r = runner.Run(playthrough::ParseScript(
        "expect not sound \"before\"\nhover 0 0\nexpect sound \"after\"\nexpect sound \"before\""));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failedLine, 4) << out.str();
    EXPECT_NE(r.message.find("asked for since the last action: \"after\""), std::string::npos) << r.message;
}

TEST_F(PlaythroughRunnerTest, CheckpointsCountFromTheLastAction)
{
    auto* saves = engine::GameObject::Create("SaveLoadMenu")->AddComponent<SaveLoadMenu>();
    E().Step();
    // Taken before the run, so the script's first line must not see it.
    saves->CheckPointSave();
    playthrough::Runner runner(E(), out);
    // The game takes a checkpoint in the first hover's frame only.
    runner.AfterFrame = [&, taken = false](double) mutable
    {
        if (!taken)
            saves->CheckPointSave();
        taken = true;
    };
    auto r = runner.Run(playthrough::ParseScript(
        "expect not checkpoint\nhover 0 0\nexpect checkpoint\nhover 1 1\nexpect checkpoint"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failedLine, 5) << out.str();
    EXPECT_NE(r.message.find("no checkpoint was taken since the last action"), std::string::npos) << r.message;
}

TEST_F(PlaythroughRunnerTest, AScriptOfAChainStartsInTheSceneTheGameOpened)
{
    auto r = Play("scene \"Gameplay\"\nexpect player state PlayerIdle");
    EXPECT_TRUE(r.ok) << out.str();
    // The scene is open already and the expectation holds at once, so the run ends without a
    // single frame.
    EXPECT_EQ(r.frames, 0);
    out.str("");
    r = Play("scene \"Location_2\"\nexpect player state PlayerIdle");
    EXPECT_FALSE(r.ok);
    // The scene line is not counted as a step, and no step runs until its scene is open.
    EXPECT_EQ(r.stepsRun, 0);
    EXPECT_NE(r.message.find("the game did not open scene \"Location_2\" within 60 s"), std::string::npos) << r.message;
}

} // namespace
