/*
 * Drives the input controller with scripted pointer and touch input and counts what reaches the
 * objects in the scene. Box puts clickable probes at world positions, Tap turns a world point into
 * a pixel through the main camera and plays a press and a release, and the engine is stepped so
 * that the controller sees each of them. Results are read from the probes' counters, the sounds
 * requested and the controller's events. Time matters between taps, since repeated presses are
 * judged by how close together they come.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/audio/SoundHelperObject.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "tests/core/support/GameplayFixture.h"

using engine::GameObject;
using engine::Vector2;

namespace
{

// Counts the pointer messages the controller sends.
class Probe : public InteractableObject
{
public:
    // Reports the class info of InteractableObject, so by class the probe passes for a plain one.
    const engine::ClassInfo& GetClass() const override { return InteractableObject::StaticClass(); }
    // The base version is not called, so a click is only counted and does not start the player
    // walking.
    void OnMouseClick() override { ++clicks; }
    void OnMouseOn() override { ++hovers; }
    int clicks = 0;
    int hovers = 0;
};

class InputControllerTest : public GameplayFixture
{
protected:
    void SetUp() override
    {
        // Must come first: input, used below, is set up by the base fixture.
        GameplayFixture::SetUp();
        auto* camera = GameObject::Create("Main Camera");
        // Pixel goes through Camera::main(), which finds the camera by this tag.
        camera->SetTag("MainCamera");
        camera->GetTransform()->SetPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>();
        sounds = GameObject::Create("Sounds")->AddComponent<SoundHelperObject>();
        input->SoundHelper = sounds;
        E().Step();
    }
    engine::ScriptedInput& In() { return engine::InputSystem::Get().Scripted(); }

    // A clickable box at (x, y) on edge 1 of the fixture's graph.
    Probe* Box(const std::string& name, float x, float y)
    {
        auto* probe = AddInteractable<Probe>(name, 1, 0.5f);
        GameObject* o = probe->GetGameObject();
        o->SetLayer(engine::LayerMask::NameToLayer("Clickable"));
        o->GetTransform()->SetPosition({x, y});
        o->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
        return probe;
    }
    // The scripted pointer takes screen pixels while the tests think in world units, so positions
    // are projected first and the depth is dropped.
    Vector2 Pixel(float x, float y) const
    {
        engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint({x, y, 0});
        return {p.x, p.y};
    }
    // A press and release at a world point, one frame each.
    void Tap(float x, float y)
    {
        In().MovePointer(Pixel(x, y));
        // Press and release fall in separate frames so that the controller can see both; a tap
        // therefore always costs two frames.
        In().PressPointer();
        E().Step();
        In().ReleasePointer();
        E().Step();
    }
    // Counts the refusal sounds requested since the start of the test, not since the last tap.
    int Empties() const
    {
        auto& r = sounds->Requested();
        return static_cast<int>(std::count(r.begin(), r.end(), "empty"));
    }

    SoundHelperObject* sounds = nullptr;
};

TEST_F(InputControllerTest, ARepeatedPressWithinASecondHoversUnlessTheObjectTakesManyClicks)
{
    // The boxes are 6 units apart and 1 wide, so a tap on one cannot touch the other.
    Probe* a = Box("A", 3, 3);
    Probe* b = Box("B", -3, 3);
    E().Step();
    Tap(3, 3);
    E().AdvanceTime(0.7);
    a->hovers = 0;
    // The press is written out instead of using Tap so that the counters are read before the
    // release frame. Hovers were set to zero just above, so the 1 expected below comes from this
    // press.
    In().MovePointer(Pixel(3, 3));
    In().PressPointer();
    E().Step();
    EXPECT_EQ(a->clicks, 1);
    EXPECT_EQ(a->hovers, 1) << "the second press within the second is a hover";
    In().ReleasePointer();
    E().Step();

    Tap(-3, 3);
    Tap(3, 3);
    EXPECT_EQ(b->clicks, 1);
    EXPECT_EQ(a->clicks, 2) << "another object in between makes it a click again";

    // Without the flag this tap, right after the last one on A, would be a hover.
    a->ManyClicks = true;
    Tap(3, 3);
    EXPECT_EQ(a->clicks, 3);
}

TEST_F(InputControllerTest, AnExceptionLetsOnlyItsOwnObjectThrough)
{
    Probe* a = Box("A", 3, 3);
    Probe* b = Box("B", -3, 3);
    E().Step();
    input->Exception = b->GetTransform();
    // A is not the exception, so its press is swallowed and answered with the refusal sound.
    Tap(3, 3);
    EXPECT_EQ(a->clicks, 0);
    EXPECT_EQ(Empties(), 1);
    Tap(-3, 3);
    EXPECT_EQ(b->clicks, 1);
}

TEST_F(InputControllerTest, AnObjectOnAnotherScreensGraphGetsNeitherClickNorHover)
{
    Probe* a = Box("A", 3, 3);
    // A second map with an edge of its own. Both ends are the same vertex, so either one leads to
    // this map and not to the fixture's.
    auto* other = GameObject::Create("OtherMap")->AddComponent<VerticeMovementMap>();
    auto* v = GameObject::Create("OV")->AddComponent<Vertice>();
    v->ConnectedToMap = other;
    auto* edge = GameObject::Create("OE")->AddComponent<Edge>();
    edge->FirstVertice = v;
    edge->SecondVertice = v;
    a->ConnectedToEdge = edge;
    E().Step();
    Tap(3, 3);
    EXPECT_EQ(a->clicks + a->hovers, 0);
}

TEST_F(InputControllerTest, DoublePressesOnEmptyGroundRaiseDoubleClickButNotOnObjects)
{
    Box("A", 3, 3);
    int doubles = 0;
    input->OnDoubleClick.Add([&] { ++doubles; });
    E().Step();
    // Far from the box at (3, 3), so both taps hit nothing. The pair raises one double click, yet
    // each tap gives its own refusal sound.
    Tap(-4, -4);
    Tap(-4, -4);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(Empties(), 2) << "presses that lead nowhere give the refusal sound";
    // Keeps the next tap from pairing with the last one on empty ground; the two taps on A must
    // then leave the count at 1.
    E().AdvanceTime(1.0);
    Tap(3, 3);
    Tap(3, 3);
    EXPECT_EQ(doubles, 1);
}

TEST_F(InputControllerTest, AClickableColliderWithoutAnInteractableIsNoHitWithAWarning)
{
    auto* o = GameObject::Create("Bare");
    o->SetLayer(engine::LayerMask::NameToLayer("Clickable"));
    o->GetTransform()->SetPosition({3, 3});
    o->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
    E().Step();
    Tap(3, 3);
    EXPECT_TRUE(Logs().ContainsSubstring("'Bare' has no InteractableObject"));
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);
}

TEST_F(InputControllerTest, LocksStopEverythingAndACutsceneOnlyFeedsTheDoubleClickTest)
{
    Probe* a = Box("A", 3, 3);
    E().Step();
    // The two locks are tried one at a time, each with the other off, to show that either is
    // enough.
    input->Blocked = true;
    Tap(3, 3);
    input->Blocked = false;
    input->GlobalBlocked = true;
    Tap(3, 3);
    input->GlobalBlocked = false;
    EXPECT_EQ(a->clicks + a->hovers, 0);

    int doubles = 0;
    input->OnDoubleClick.Add([&] { ++doubles; });
    player->SetCutsceneState(100.0f, false);
    engine::Cursor::SetVisible(true); // the cutscene hid it; something showed it again
    // Outside a cutscene two taps on an object raise no double click. Here they do, while the
    // object itself gets no click.
    Tap(3, 3);
    Tap(3, 3);
    EXPECT_EQ(a->clicks, 0);
    EXPECT_EQ(doubles, 1);
}

TEST_F(InputControllerTest, FingersMovingApartZoomInOncePerGesture)
{
    std::vector<float> zooms;
    input->OnPitchZoom.Add([&](float z) { zooms.push_back(z); });
    // The fingers start 100 pixels apart. The first move makes it 111 and gives the single zoom of
    // 1; the second widens it to 160 and gives nothing, because the gesture has already fired.
    In().TouchBegin(0, {100, 100});
    In().TouchBegin(1, {200, 100});
    E().Step();
    In().TouchMove(1, {211, 100});
    E().Step();
    In().TouchMove(1, {260, 100});
    E().Step();
    EXPECT_EQ(zooms, (std::vector<float>{1.0f}));
}

} // namespace
