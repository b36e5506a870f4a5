#include <gtest/gtest.h>

#include "core/character/PlayerStates.h"
#include "core/movement/NoStateWindowMove.h"
#include "core/movement/ScreenFader.h"
#include "core/movement/ScreenServices.h"
#include "core/movement/ToWindowButton.h"
#include "core/movement/ToWindowMove.h"
#include "core/movement/Window0Startup.h"
#include "core/movement/WindowsHolder.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/interface/PointerEventData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/sequencer/PlayableDirector.h"
#include "engine/sequencer/SequenceAsset.h"
#include "tests/core/support/GameplayFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace
{

// Black after a fixed number of frames, then back unless asked to stay black.
class TestFader : public engine::Behaviour, public ScreenFader
{
public:
    const engine::ClassInfo& GetClass() const override { return engine::Behaviour::StaticClass(); }
    // Exits reach the fader through this registration, so it has to be made on waking and
    // withdrawn on destruction, or they would be left with a pointer to a dead object.
    void Awake() override { ScreenFader::Register(this); }
    void OnDestroy() override { ScreenFader::Unregister(this); }
    void FadeIn(bool) override
    {
        ++fadeIns;
        _inProgress = true;
        StartRoutine(Darken());
    }
    void FadeOut() override
    {
        ++fadeOuts;
        _inProgress = false;
    }
    void StartSavingNotice() override { ++notices; }
    bool InProgress() const override { return _inProgress; }
    int fadeIns = 0, fadeOuts = 0, notices = 0;
    std::vector<std::string>* journal = nullptr;

private:
    engine::Routine Darken()
    {
        for (int i = 0; i < 5; ++i)
            co_await engine::NextFrame();
        // The entry is written before the delegate runs, because a handler may add "autosave" in
        // turn. The journal pointer must therefore be set before the first fade.
        journal->push_back("black");
        FadedInDelegate.Invoke();
        // A handler of FadedInDelegate can set DontContinue to keep the screen black; the fader
        // then leaves it to others to call FadeOut.
        if (!DontContinue)
            FadeOut();
    }
    bool _inProgress = false;
};

BezierSpline* Line(std::initializer_list<Vector3> pts)
{
    auto* s = GameObject::Create("Spline")->AddComponent<BezierSpline>();
    s->points = engine::Array<Vector3>::Of(pts);
    // Two modes fit the two ends of a single curve, so the helper is meant for exactly four
    // points.
    s->modes = engine::Array<BezierControlPointMode>::New(2);
    return s;
}

class ScreenExitTest : public GameplayFixture
{
protected:
    void SetUp() override
    {
        GameplayFixture::SetUp();
        // The hook outlives a single test and captures this fixture, so TearDown has to clear it
        // before the fixture is gone.
        ScreenServices::AutoSave() = [this] { journal.push_back("autosave"); };
        fader = GameObject::Create("Fader")->AddComponent<TestFader>();
        fader->journal = &journal;
        GameObject* camObject = GameObject::Create("Camera");
        camObject->SetTag("MainCamera");
        camera = camObject->AddComponent<engine::Camera>();
        screenA = GameObject::Create("ScreenA");
        screenB = GameObject::Create("ScreenB");
        screenB->SetActive(false);

        // The second screen's graph: two vertices at x 10 and 12.
        mapB = GameObject::Create("MapB")->AddComponent<VerticeMovementMap>();
        auto* v0 = GameObject::Create("B0")->AddComponent<Vertice>();
        auto* v1 = GameObject::Create("B1")->AddComponent<Vertice>();
        v0->GetTransform()->SetPosition({10, 0});
        v1->GetTransform()->SetPosition({12, 0});
        v1->VerticeI = 1;
        auto* e = GameObject::Create("BE0")->AddComponent<Edge>();
        // The links run both ways: the edge names its vertices, the vertices list the edge, and
        // both vertices and the map refer to one another. A walk on the second map depends on all
        // of them.
        e->FirstVertice = v0;
        e->SecondVertice = v1;
        e->Line = Line({{10, 0}, {10.5f, 0}, {11.5f, 0}, {12, 0}});
        v0->Edges = engine::Array<engine::Handle<Edge>>::Of({e});
        v1->Edges = engine::Array<engine::Handle<Edge>>::Of({e});
        v0->ConnectedToMap = mapB;
        v1->ConnectedToMap = mapB;
        mapB->Vertices = engine::Array<engine::Handle<Vertice>>::Of({v0, v1});
        mapB->Edges = engine::Array<engine::Handle<Edge>>::Of({e});

        exit = AddInteractable<ToWindowMove>("ExitA", 1, 1.0f);
        exit->OutSpline = Line({{4, 0}, {4.5f, 0}, {5.5f, 0}, {6, 0}});
        exit->WindowToDisable = screenA;
        exit->WindowToEnable = screenB;
        exit->MapToSwitchTo = mapB;
        exit->EdgeToSetPlayerOn = e;
        exit->VerticeToSetPlayerOn = v0;
        exit->EdgeTToSetPlayerOn = 0.0f;
        exit->CameraPosition = {11, 0, -10};
        exit->GetTransform()->SetPosition({6, 0});
        partner = GameObject::Create("ExitB")->AddComponent<ToWindowMove>();
        // This spline starts at vertice B0, x 10, and leads outwards to x 8. Coming in, it is
        // followed backwards, from t 1 down to 0, which ends the walk at the vertice.
        partner->OutSpline = Line({{10, 0}, {9.5f, 0}, {8.5f, 0}, {8, 0}});
        partner->UseNewPosZ = true;
        partner->PosZ = -2.0f;
        exit->ConnectedWindow = partner;
        // The components start here, before any test clicks an exit.
        E().Step();
    }
    void TearDown() override
    {
        ScreenServices::AutoSave() = nullptr;
        GameplayFixture::TearDown();
    }

    std::vector<std::string> journal;
    TestFader* fader = nullptr;
    engine::Camera* camera = nullptr;
    GameObject* screenA = nullptr;
    GameObject* screenB = nullptr;
    VerticeMovementMap* mapB = nullptr;
    ToWindowMove* exit = nullptr;
    ToWindowMove* partner = nullptr;
};

TEST_F(ScreenExitTest, WalkOutFadeAutosaveSwapAndWalkIn)
{
    exit->OnMouseClick();
    // The click first walks the player to the exit on the map; the out state then takes over and
    // follows OutSpline. The fade starts only near the end of that spline, at t above 0.9.
    ASSERT_TRUE(E().StepUntil([&] { return player->CurrentStateID() == StateID::PlayerOut; }, 600));
    EXPECT_TRUE(exit->CheckUsed());
    ASSERT_TRUE(E().StepUntil([&] { return fader->fadeIns > 0; }, 600));
    EXPECT_GT(player->playerMovingOutState->_t, 0.9f);
    // The loop stops in the frame in which the autosave ran. Screen A must still be active at that
    // moment, and the single step below performs the swap.
    ASSERT_TRUE(E().StepUntil([&] { return !journal.empty() && journal.back() == "autosave"; }, 100));
    EXPECT_EQ(journal, (std::vector<std::string>{"black", "autosave"}));
    EXPECT_TRUE(screenA->ActiveSelf()) << "the swap waits one frame";
    E().Step();
    EXPECT_FALSE(screenA->ActiveSelf());
    EXPECT_TRUE(screenB->ActiveSelf());
    EXPECT_EQ(camera->GetTransform()->position(), Vector3(11, 0, -10));
    EXPECT_EQ(fader->fadeOuts, 1);
    EXPECT_FALSE(fader->DontContinue);
    // The depth comes from the partner exit, which has UseNewPosZ set, and Direction -1 shows that
    // its spline is being followed inwards.
    EXPECT_FLOAT_EQ(player->GetTransform()->position().z, -2.0f);
    EXPECT_EQ(player->playerMovingOutState->Direction, -1.0f);
    ASSERT_TRUE(E().StepUntil([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 600));
    EXPECT_LE(player->playerMovingOutState->_t, 0.01f);
    EXPECT_EQ(input->CurrentMap.Get(), mapB);
    EXPECT_NEAR(player->GetTransform()->position().x, 10.0f, 1e-3);
}

TEST_F(ScreenExitTest, ADoubleClickWhileWalkingFadesAtOnceAndDontSaveSkipsTheAutosave)
{
    exit->DontSave = true;
    exit->OnMouseClick();
    // Three frames are enough to start the walk but not to finish it, which the state check below
    // confirms.
    E().Step(3);
    ASSERT_EQ(player->CurrentStateID(), StateID::PlayerMove);
    exit->OnMouseClick();
    // The second click starts the fade within the call, skipping the rest of the walk. The saving
    // notice still appears, and DontSave shows only in the missing "autosave" entry.
    EXPECT_EQ(fader->fadeIns, 1);
    EXPECT_EQ(fader->notices, 1);
    ASSERT_TRUE(E().StepUntil([&] { return screenB->ActiveSelf(); }, 100));
    EXPECT_EQ(journal, (std::vector<std::string>{"black"}));
}

TEST_F(ScreenExitTest, CarryingSomethingOrCantBeUsedStopsTheExit)
{
    exit->CantBeUsed = true;
    exit->OnMouseClick();
    // An exit that cannot be used still draws the player to it: she arrives at vertice 2 and goes
    // idle. The five extra frames give a late fade the chance to show up.
    ASSERT_TRUE(E().StepUntil([&] { return player->CurrentStateID() == StateID::PlayerIdle && map->CurrentPlayerVertice == 2; }, 600));
    E().Step(5);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);
    EXPECT_EQ(fader->fadeIns, 0);
}

TEST_F(ScreenExitTest, NoStateExitBlocksFadesAndPutsThePlayerOnTheNewMap)
{
    auto* ns = AddInteractable<NoStateWindowMove>("Door", 1, 1.0f);
    ns->WindowToDisable = screenA;
    ns->WindowToEnable = screenB;
    ns->MapToSwitchTo = mapB;
    ns->EdgeToSetPlayerOn = mapB->EdgeAt(0);
    ns->VerticeToSetPlayerOn = mapB->VerticeAt(0);
    // These two name where she walks after the swap, along edge 0 of the new map to its far end,
    // while the fields above name where she is put down.
    ns->EdgeTarget = 0;
    ns->EdgeTTarget = 1.0f;
    E().Step();
    ns->OnUse();
    EXPECT_TRUE(input->Blocked);
    player->CanSwitch = false; // keeps the walk pending, so the depth set by the swap stays visible
    ASSERT_TRUE(E().StepUntil([&] { return screenB->ActiveSelf(); }, 100));
    // The lock taken in OnUse lasts through the fade and is released by the time the new screen is
    // active.
    EXPECT_FALSE(input->Blocked);
    EXPECT_FLOAT_EQ(player->GetTransform()->position().z, 10.0f);
    EXPECT_TRUE(player->HasPendingTarget());
    // The walk was kept waiting, not lost: as soon as switching is allowed again, one frame turns
    // the pending target into a move on the new map.
    player->CanSwitch = true;
    E().Step();
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerMove);
    EXPECT_EQ(input->CurrentMap.Get(), mapB);
    EXPECT_FALSE(exit->CheckUsed()) << "only the exit in use swaps";
}

TEST_F(ScreenExitTest, TheHolderFollowsTheActiveScreen)
{
    auto* holder = GameObject::Create("Holder")->AddComponent<WindowsHolder>();
    // Screen B is listed first although screen A is active, so the expected index 1 cannot be
    // confused with a default of 0.
    holder->_windows = engine::Array<engine::Handle<GameObject>>::Of({screenB, screenA});
    E().Step();
    EXPECT_EQ(WindowsHolder::Instance(), holder);
    EXPECT_EQ(holder->CurrentWindow, 1);
    screenA->SetActive(false);
    screenB->SetActive(true);
    holder->OnWindowChanged();
    EXPECT_EQ(holder->CurrentWindow, 0);
    screenB->SetActive(false);
    holder->OnWindowChanged();
    EXPECT_EQ(holder->CurrentWindow, 0) << "unchanged when none is active";

    auto* second = GameObject::Create("Holder2")->AddComponent<WindowsHolder>();
    // The handle turns false once the component is destroyed, while the plain pointer would go on
    // pointing at freed memory.
    engine::Handle<WindowsHolder> h(second);
    E().Step(2);
    EXPECT_FALSE(h) << "a second holder removes itself";
    EXPECT_NE(GameObject::Find("Holder2"), nullptr) << "its object stays";
}

TEST_F(ScreenExitTest, TheOpeningCutscenePlaysOnceAndNotWhenRestoredAsStarted)
{
    auto sequence = engine::SequenceAsset::FromJson("Opening", nlohmann::json::parse(R"({"duration": 3})"), "test");
    auto make = [&](const char* name, bool started) {
        auto* o = GameObject::Create(name);
        auto* director = o->AddComponent<engine::PlayableDirector>();
        director->SetSequence(sequence);
        auto* startup = o->AddComponent<Window0Startup>();
        startup->Director = director;
        // Started is set before the first frame, as a restore would do, because the component
        // decides at start-up whether to play.
        startup->Started = started;
        return director;
    };
    // The restored case runs first: the fresh one puts the player into the cutscene state, and the
    // check for idle could no longer pass after that.
    engine::PlayableDirector* restored = make("Restored", true);
    E().Step(2);
    EXPECT_FALSE(restored->isPlaying());
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);

    engine::PlayableDirector* fresh = make("Fresh", false);
    E().Step(2);
    EXPECT_TRUE(fresh->isPlaying());
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerCutscene);
    // The completion time is a point on the game clock, not a duration: the current time plus the
    // sequence's 3 s.
    EXPECT_NEAR(player->TimeForCutsceneToComplete, engine::Time::time() + 3.0f, 0.1f);
}

TEST_F(ScreenExitTest, AScreenButtonLeavesAClickOnAClickableObjectToThatObject)
{
    auto* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->GetTransform()->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>();
    auto* box = GameObject::Create("Box");
    box->SetLayer(engine::LayerMask::NameToLayer("Clickable"));
    box->GetTransform()->SetPosition({2, 2});
    // The box covers 1.5 to 2.5 on both axes, so a press at (2, 2) hits it and one at (-3, -3)
    // does not.
    box->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
    auto* button = GameObject::Create("Button")->AddComponent<ToWindowButton>();
    int clicks = 0;
    button->OnClick.AddListener([&] { ++clicks; });
    E().Step();
    auto press = [&](float x, float y) {
        engine::PointerEventData e;
        engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint({x, y, 0});
        e.position = {p.x, p.y};
        // The handler is called directly, so the button itself has to notice the object under the
        // pointer and hold back its own OnClick.
        button->OnPointerClick(e);
    };
    press(2, 2);
    EXPECT_EQ(clicks, 0);
    press(-3, -3);
    EXPECT_EQ(clicks, 1);
}

} // namespace
