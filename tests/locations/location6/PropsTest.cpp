// The forest's props: the flier's thinned taps, the compass creature's walk, the music box and its
// wheels, and the outro.

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider2D.h"
#include "core/movement/BezierSpline.h"
#include "engine/skeleton/Bone.h"
#include "locations/location6/BoneRotator.h"
#include "locations/location6/Compas.h"
#include "locations/location6/CutsceneOutro.h"
#include "locations/location6/Flier.h"
#include "locations/location6/Music.h"
#include "tests/locations/location6/Location6Fixture.h"

namespace location6_tests
{
namespace
{

class PropsTest : public Location6Fixture
{
protected:
    // The wheel lives on its own object and reaches the bone it turns through Animator, which
    // belongs to a separate skeleton. The "Wheel" and "Sounds" suffixes keep the object names
    // apart, so that one test can make several wheels, as with "A" and "B".
    location6::BoneRotator* MakeWheel(const char* name)
    {
        auto* skeleton = Skeleton(name, {{"idle", 1.0f, true}});
        auto* o = engine::GameObject::Create(std::string(name) + "Wheel");
        auto* r = o->AddComponent<location6::BoneRotator>();
        r->Animator = skeleton;
        r->Bone = "root";
        r->Animaion = "creak";
        r->soundHelper = Sounds(std::string(name) + "Sounds");
        r->Collider = o->AddComponent<engine::BoxCollider2D>();
        // Off at the start, so that finding it enabled later shows a change and not the initial
        // state.
        r->Collider->SetEnabled(false);
        return r;
    }
    // Reads the angle from the skeleton's bone and not from a field of the rotator, so the tests
    // check what the drag or spin really applied. The skeleton must have a bone called "root".
    static float Rotation(const location6::BoneRotator* r) { return r->Animator->FindBone("root")->rotation; }
};

TEST_F(PropsTest, AFastTapSequenceOnTheFlierIsThinned)
{
    auto* skeleton = Skeleton("Flier", {{"idle", 1.0f, true}, {"click", 0.2f}, {"click2", 0.2f}});
    auto* f = engine::GameObject::Create("FlierObject")->AddComponent<location6::Flier>();
    f->Animator = skeleton;
    f->Animations = engine::Array<std::string>::Of({"click", "click2"});
    f->Usable = false; // restored mid-reaction
    E().Step(30);
    int reactions = 0;
    // Added after the first 30 frames, so that only starts during the taps are counted. The idle
    // that resumes between reactions is left out.
    skeleton->GetAnimationState()->OnStart.Add([&](engine::TrackEntry* e) {
        reactions += e->AnimationName() != "idle";
    });
    for (int i = 0; i < 60; ++i)
    {
        // Taps on each frame, far faster than the flier may react; most of them have to be
        // dropped.
        f->OnMouseClick();
        E().Step();
    }
    // One second of taps: a reaction at most every 0.3 s, each only once the last has completed.
    EXPECT_GE(reactions, 2);
    // Starts at about 0, 0.3, 0.6 and 0.9 s are the most that fit into the second, hence four. The
    // lower bound also shows that the false Usable set above does not keep the flier from
    // reacting.
    EXPECT_LE(reactions, 4);
}

TEST_F(PropsTest, TheCompassWalksItsSplineTurnsAtTheEndAndHoldsStillWhileItReacts)
{
    auto* skeleton = Skeleton("Compas", {{"idle", 1.0f, true}, {"walk", 1.0f, true}, {"turn (WITHOUT ROOT)", 0.5f},
                                         {"click", 0.5f}});
    auto* line = engine::GameObject::Create("Path")->AddComponent<BezierSpline>();
    // Four control points evenly spaced on the x axis form one cubic curve on which x is 3t, so
    // the start at 0.9 lies at x = 2.7.
    line->points = engine::Array<engine::Vector3>::Of({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    line->modes = engine::Array<BezierControlPointMode>::Of({BezierControlPointMode::Free, BezierControlPointMode::Free});
    auto* o = engine::GameObject::Create("CompasObject");
    // Inactive until every field is set, so that the component first runs with its complete
    // set-up.
    o->SetActive(false);
    auto* c = o->AddComponent<location6::Compas>();
    c->Animator = skeleton;
    c->soundHelper = Sounds("CompasSounds");
    c->ConnectedToSpline = line;
    c->CollectionPrefab = "Location6/Compas";
    // Starts close to the end, so that the walk reaches 1 within the half second allowed below.
    c->CurrentI = 0.9f;
    c->RunSpeed = 0.5f;
    c->SecondsBeforeMove = 0.5f;
    c->ClickAnimation = "click";
    c->ClickSound = "click";
    o->SetActive(true);
    E().Step();
    EXPECT_NEAR(o->GetTransform()->position().x, line->GetPoint(0.9f).x, 1e-4f);
    // 0.3 s is still short of the 0.5 s of SecondsBeforeMove; the next wait has to cover only the
    // remaining 0.2 s.
    StepSeconds(0.3);
    EXPECT_EQ(Playing(skeleton), "idle") << "it waits before it moves";
    ASSERT_TRUE(StepFor([&] { return Playing(skeleton) == "walk"; }, 0.5));
    ASSERT_TRUE(StepFor([&] { return c->CurrentI == 1.0f; }, 0.5)) << "clamped to its end";
    EXPECT_LT(c->RunSpeed, 0.0f) << "it goes back the other way";
    ASSERT_TRUE(StepFor([&] { return Playing(skeleton) == "turn (WITHOUT ROOT)"; }, 1.0));
    ASSERT_TRUE(StepFor([&] { return Playing(skeleton) == "walk"; }, 1.0));
    EXPECT_EQ(o->GetTransform()->localScale().x, -1.0f) << "mirrored by its turn";

    // Lets it walk a little first, so that the tap lands in the middle of a walk and not on the
    // frame in which the turn ended.
    E().Step(5);
    c->OnMouseClick();
    EXPECT_TRUE(GetField<bool>(c, "_collected"));
    EXPECT_FALSE(c->Usable);
    EXPECT_EQ(Playing(skeleton), "click");
    // Compared twice: unchanged ten frames into the half-second reaction, then smaller once the
    // walk resumes, which shows that the tap did not undo the reversed direction.
    const float at = c->CurrentI;
    E().Step(10);
    EXPECT_EQ(c->CurrentI, at) << "no walking while it reacts";
    ASSERT_TRUE(StepFor([&] { return c->Usable; }, 1.0));
    EXPECT_EQ(Playing(skeleton), "walk");
    E().Step(5);
    EXPECT_LT(c->CurrentI, at);
}

TEST_F(PropsTest, AWheelSoundsOnlyAtAReversalOfMoreThanFiveDegrees)
{
    location6::BoneRotator* r = MakeWheel("W");
    E().Step();
    struct Step
    {
        float angle;
        bool sound;
    };
    // The first move sets the direction silently; a small turn back changes nothing; a larger one
    // reverses with the sound; a same-way move stays silent.
    const Step steps[] = {{-10.0f, false}, {-7.0f, false}, {0.0f, true}, {10.0f, false}, {3.0f, true}};
    // The moves in order are -10, +3, +7, +10 and -7 degrees. Only +7 and the last -7 go against
    // the current direction by more than five, so just these two sound.
    size_t heard = 0;
    for (const Step& s : steps)
    {
        r->DragTo(s.angle);
        // The list of requests only has to grow for a sound to count, whatever its name; `heard`
        // carries the size over to the next move.
        const size_t now = r->soundHelper->Requested().size();
        EXPECT_EQ(now > heard, s.sound) << s.angle;
        heard = now;
        // The bone follows every drag, including the small turn back that leaves the direction as
        // it was.
        EXPECT_FLOAT_EQ(Rotation(r), s.angle);
    }
}

TEST_F(PropsTest, ARestoredMusicBoxPlaysOnAndItsWheelsSpinByFrame)
{
    auto* skeleton = Skeleton("Box", {{"idle off", 1.0f, true}, {"turn on", 0.5f}, {"idle on (without rotation)", 1.0f, true}});
    auto* o = engine::GameObject::Create("MusicBox");
    o->SetActive(false);
    auto* collider = o->AddComponent<engine::BoxCollider2D>();
    auto* m = o->AddComponent<location6::Music>();
    m->Animator = skeleton;
    m->soundHelper = Sounds("BoxSounds");
    location6::BoneRotator* a = MakeWheel("A");
    location6::BoneRotator* b = MakeWheel("B");
    m->ToEnable = engine::Array<engine::Handle<location6::BoneRotator>>::Of({a, b});
    // Plays the part of a restored save: the field is written by name through reflection, and
    // before the activation, so that the box finds it set when it starts.
    SetField(m, "_clicked", true);
    o->SetActive(true);
    E().Step();
    // "turn on" lasts 0.5 s and could not have finished in a single frame, so the box must have
    // gone straight to its running idle.
    EXPECT_EQ(Playing(skeleton), "idle on (without rotation)");
    EXPECT_TRUE(Requested(m->soundHelper.Get(), "idle on loop"));
    EXPECT_FALSE(collider->IsEnabled());
    EXPECT_TRUE(a->Activated && b->Activated);
    EXPECT_TRUE(a->Collider->IsEnabled());
    // Taken as a baseline because the wheel may already have turned in the first frame. Ten frames
    // at 0.8 degrees then make 8, in the negative direction.
    const float r0 = Rotation(a);
    E().Step(10);
    EXPECT_NEAR(Rotation(a), r0 - 8.0f, 1e-3f) << "0.8 degrees per frame";
}

TEST_F(PropsTest, TheOutroMovesTheCameraOnlyBetweenTheBlacksAndLoadsTheNextScene)
{
    auto* cameraObject = engine::GameObject::Create("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    cameraObject->SetTag("MainCamera");
    // Its x of 1 differs from both 50 and 5 below, so each position check proves a real move.
    cameraObject->GetTransform()->SetPosition({1, 2, -10});
    auto* outro = engine::GameObject::Create("Outro")->AddComponent<location6::CutsceneOutro>();
    outro->Chameleon = Skeleton("Cham", {{"cutscene_outro_1", 1.0f}});
    outro->Chameleon2 = Skeleton("Dragon", {{"animation", 1.0f, true}});
    // The dragon and the fourth window start hidden, so that seeing them active later is the
    // outro's doing.
    outro->Chameleon2->GetGameObject()->SetActive(false);
    outro->Fly2 = Skeleton("Fly2", {{"Location6_cutscene_outro_window 1_2_1  (WITH DEFAULT ROOT)", 2.0f, false, {{0.5f, "put"}}}});
    outro->Totem = Skeleton("Totem", {{"location6_cutscene_outro", 1.0f}});
    outro->Babka = Skeleton("Babka", {{"outro_idle_to_shock", 1.0f}, {"outro_shock", 1.0f, true}, {"outro_laugh", 1.0f, true}});
    outro->Window4 = engine::GameObject::Create("Window4");
    outro->Window4->SetActive(false);
    outro->soundHelper = Sounds("OutroSounds");
    outro->CameraPositionChanged = {50, 0, -10};
    outro->CameraPositionInitial = {5, 0, -10};
    // A fast fade keeps the blacks short against the waits below.
    fader->Speed = 10.0f;
    E().Step();
    BecomeCube();
    // Taken just before the start, so the three seconds measured include everything up to the
    // first cutscene animation. The tolerance of 0.05 s is about three frames.
    const double t0 = engine::Time::timeAsDouble();
    outro->StartScene();
    ASSERT_TRUE(StepFor([&] { return Playing(outro->Chameleon.Get()) == "cutscene_outro_1"; }, 4.0));
    EXPECT_NEAR(engine::Time::timeAsDouble() - t0, 3.0, 0.05) << "the cube turns into the girl first";
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerCutscene);
    // The window serves as the marker of the middle part: the camera is checked once when it
    // appears and once when it is hidden again.
    ASSERT_TRUE(StepFor([&] { return outro->Window4->ActiveSelf(); }, 20.0));
    EXPECT_FLOAT_EQ(camera->GetTransform()->position().x, 50.0f);
    ASSERT_TRUE(StepFor([&] { return Playing(outro->Totem.Get()) == "location6_cutscene_outro"; }, 3.0));
    ASSERT_TRUE(StepFor([&] { return !outro->Window4->ActiveSelf(); }, 5.0));
    // The camera ends at the x of CameraPositionInitial, not at the 1 it had before the outro
    // began.
    EXPECT_FLOAT_EQ(camera->GetTransform()->position().x, 5.0f);
    EXPECT_TRUE(outro->Chameleon2->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(outro->Chameleon->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Requested(outro->soundHelper.Get(), "dragon loop"));
    // The scene change is observed through its log line, so rewording that message breaks this
    // test.
    ASSERT_TRUE(StepFor([&] { return Logs().ContainsSubstring("loading scene CutsceneGoToLocation4 / from bundle? False"); },
                        10.0));
}

} // namespace
} // namespace location6_tests
