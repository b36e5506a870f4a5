// Skeleton components in a scene: initialisation from scene data, the frame's advance, time
// scales, bone followers, code-driven bones and constraints.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/SkeletonUtilityBone.h"
#include "engine/skeleton/SkeletonUtilityConstraint.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

// Reads the cube's track 0 in the frame's update and late update.
class TrackProbe : public Behaviour
{
    ENGINE_CLASS(TrackProbe, Behaviour)
public:
    // Has to be set before the next frame, since both callbacks use it unchecked and expect an
    // entry on track 0.
    SkeletonComponent* skeleton = nullptr;
    // No track time in these tests is negative, so -1 left in either field means that callback
    // never ran.
    float inUpdate = -1.0f;
    float inLateUpdate = -1.0f;
    void Update() override { inUpdate = skeleton->GetAnimationState()->GetCurrent(0)->TrackTime(); }
    void LateUpdate() override { inLateUpdate = skeleton->GetAnimationState()->GetCurrent(0)->TrackTime(); }
};
ENGINE_DEFINE_CLASS(TrackProbe, "Tests.TrackProbe") {}

// Counts its calls and also writes a bone, so a test can tell both that the constraint ran and
// that its value was still there after the frame.
class CountingConstraint : public SkeletonUtilityConstraint
{
    ENGINE_CLASS(CountingConstraint, SkeletonUtilityConstraint)
public:
    int updates = 0;
    void DoUpdate() override
    {
        ++updates;
        GetSkeleton()->FindBone("body")->rotation = 30.0f;
    }
};
ENGINE_DEFINE_CLASS(CountingConstraint, "Tests.CountingConstraint") {}

class SkeletonComponentTest : public testing_support::EngineTest
{
protected:
    // Builds the scene shared by the tests. A fatal failure in SetUp keeps the test body from
    // running, so the tests use cube and box without null checks.
    void SetUp() override
    {
        EngineTest::SetUp();
        Scene* scene = SceneManager::Get().CreateScene("S");
        // The numbers come back in the expectations: Cube stands at x 10, InHands at depth -1, and
        // Box plays at twice the speed on unscaled time. ArmControl is a direct child of Cube, so
        // its local position is in the skeleton's own space.
        auto doc = nlohmann::json::parse(R"({"objects": [
            {"name": "Cube", "position": [10, 0, 0], "components": [
                {"type": "Engine.SkeletonAnimation",
                 "fields": {"SkeletonData": "example_rig", "AnimationName": "walk", "Loop": true}}],
             "children": [{"name": "InHands", "position": [0, 0, -1], "children": [{"name": "Item"}]},
                          {"name": "ArmControl"}]},
            {"name": "Box", "components": [
                {"type": "Engine.SkeletonGraphic",
                 "fields": {"SkeletonData": "example_rig", "InitialSkinName": "Opened", "UnscaledTime": true,
                            "AnimationName": "idle", "Loop": true, "TimeScale": 2}}]}
        ]})");
        SceneLoader::ReleaseAndActivate(SceneLoader::Build(doc, "scenes/S.json", *scene));
        // Looked up by the common base, which finds the SkeletonAnimation on Cube and the
        // SkeletonGraphic on Box alike.
        cube = GameObject::Find("Cube")->GetComponent<SkeletonComponent>();
        box = GameObject::Find("Box")->GetComponent<SkeletonComponent>();
        ASSERT_TRUE(cube && box);
    }
    float Track0(SkeletonComponent* s) { return s->GetAnimationState()->GetCurrent(0)->TrackTime(); }

    SkeletonComponent* cube = nullptr;
    SkeletonComponent* box = nullptr;
};

// The time one Step moves a track at normal speed; the expectations are written as multiples of
// it.
constexpr float kFrame = 1.0f / 60.0f;

TEST_F(SkeletonComponentTest, SceneDataInitialisesTheSkeletonWhichAdvancesInTheAnimatePhase)
{
    EXPECT_TRUE(cube->IsValid());
    EXPECT_FALSE(cube->IsInterface());
    EXPECT_TRUE(box->IsInterface());
    EXPECT_EQ(cube->GetAnimationState()->GetCurrent(0)->AnimationName(), "walk");
    EXPECT_TRUE(cube->GetAnimationState()->GetCurrent(0)->Loop());
    EXPECT_EQ(box->GetSkeleton()->GetSkin()->Name(), "Opened");
    // The slot still asks for its usual attachment; the "Opened" skin is what answers with another
    // image.
    EXPECT_EQ(box->GetSkeleton()->FindSlot("lid")->GetAttachment()->image, "lid_open");
    EXPECT_EQ(Logs().Count(LogLevel::Error), 0u);

    // Sampling the same track twice in one frame places the advance: 0 in Update and one frame's
    // time in LateUpdate mean that it ran between the two.
    auto* probe = GameObject::Find("Cube")->AddComponent<TrackProbe>();
    probe->skeleton = cube;
    E().Step();
    EXPECT_FLOAT_EQ(probe->inUpdate, 0.0f) << "skeletons advance after the frame's updates";
    EXPECT_FLOAT_EQ(probe->inLateUpdate, kFrame) << "and before the late updates";
    E().Step();
    EXPECT_FLOAT_EQ(Track0(cube), 2 * kFrame) << "once per frame";
}

// Box gains two frames' worth per step whatever the global scale, so four steps give 8. Cube gains
// 1, then nothing for three steps, then 0.5 * 2 = 1 from the state's scale and the component's
// TimeScale, which makes 2.
TEST_F(SkeletonComponentTest, PlaySpeedMultipliesAndUnscaledSkeletonsPlayWhileTimeStands)
{
    E().Step();
    EXPECT_FLOAT_EQ(Track0(box), 2 * kFrame);
    Time::SetTimeScale(0.0f);
    E().Step(3);
    EXPECT_FLOAT_EQ(Track0(cube), kFrame);
    EXPECT_FLOAT_EQ(Track0(box), 8 * kFrame);
    Time::SetTimeScale(1.0f);
    cube->GetAnimationState()->SetTimeScale(0.5f);
    cube->TimeScale = 2.0f;
    E().Step();
    EXPECT_FLOAT_EQ(Track0(cube), 2 * kFrame);

    // An advance at once, and 0 to apply the state without moving time.
    cube->Advance(0.5f);
    EXPECT_NEAR(Track0(cube), 2 * kFrame + 0.5f, 1e-5f);
    cube->GetAnimationState()->GetCurrent(0)->SetTrackTime(0.5f);
    // Poses the bones at the time just set. walk moves the body 2 units per second, so 0.5 s puts
    // x at 1.
    cube->Advance(0.0f);
    EXPECT_NEAR(cube->FindBone("body")->x, 1.0f, 1e-5f);
}

TEST_F(SkeletonComponentTest, InitialiseLeavesAReadySkeletonAloneUnlessToldToStartOver)
{
    AnimationState* first = cube->GetAnimationState();
    cube->Initialize();
    EXPECT_EQ(cube->GetAnimationState(), first);
    int starts = 0;
    // The listener sits on the old state. The forced restart does start "idle", but on a new
    // state, so this counter has to stay at 0.
    first->OnStart.Add([&](TrackEntry*) { ++starts; });
    cube->AnimationName = "idle";
    // The forced start reads AnimationName again, which is how the change to "idle" reaches track
    // 0.
    cube->Initialize(true);
    EXPECT_NE(cube->GetAnimationState(), first);
    EXPECT_EQ(cube->GetAnimationState()->GetCurrent(0)->AnimationName(), "idle");
    EXPECT_EQ(starts, 0) << "the new state has its own listeners";

    // A skeleton without usable data still works, logs once and plays nothing.
    GameObject* o = GameObject::Create("Ghost");
    auto* ghost = o->AddComponent<SkeletonAnimation>();
    EXPECT_TRUE(ghost->IsValid());
    EXPECT_TRUE(Logs().Contains("Ghost: skeleton component has no skeleton data"));
    ghost->DataAsset = SkeletonDataAsset::Load("missing_rig");
    EXPECT_TRUE(Logs().Contains("skeleton data 'missing_rig': no skeleton data file skeletons/missing_rig.json"));
    ghost->Initialize(true);
    ghost->GetAnimationState()->SetAnimation(0, "walk", false);
    E().Step(2);
    EXPECT_EQ(ghost->GetAnimationState()->GetCurrent(0), nullptr);
    // Two of the three are the lines checked above. The restart, the request for "walk" and two
    // whole frames add just one more, so an empty skeleton doesn't log every frame.
    EXPECT_EQ(Logs().Count(LogLevel::Error), 3u);
}

TEST_F(SkeletonComponentTest, ABoneFollowerAddedAtRunTimePinsItsObjectUntilItIsDestroyed)
{
    GameObject* item = GameObject::Find("Cube/InHands/Item");
    ASSERT_NE(item, nullptr);
    // The carried object's own skeleton lacks the bone; the holder's has it.
    item->AddComponent<SkeletonAnimation>();
    auto* follower = item->AddComponent<BoneFollower>();
    // The search passes over the item's own skeleton, which lacks the bone, and goes on up through
    // InHands to Cube. The object is moved within this call: its position is read below without a
    // step in between.
    EXPECT_TRUE(follower->SetBone("GRAB_THING"));
    EXPECT_EQ(follower->GetSkeleton(), cube);
    // The grab point sits at (0.5, 2) in the skeleton, turned 90 degrees; the object keeps its depth.
    Vector3 p = item->GetTransform()->position();
    EXPECT_NEAR(p.x, 10.5f, 1e-4f);
    EXPECT_NEAR(p.y, 2.0f, 1e-4f);
    EXPECT_NEAR(p.z, -1.0f, 1e-4f);
    EXPECT_NEAR(item->GetTransform()->eulerAngles().z, 90.0f, 1e-3f);

    // walk moves the body 2 units over its second.
    cube->GetAnimationState()->GetCurrent(0)->SetTrackTime(0.5f);
    E().Step();
    // The step first moves the track to 0.5 s plus one frame, so the body is at 1 + 2 * kFrame and
    // the grab point at 10.5 more. A follower that ran before the skeleton's advance would lag by
    // a frame and miss this value.
    EXPECT_NEAR(item->GetTransform()->position().x, 11.5f + 2 * kFrame, 1e-4f);

    EXPECT_FALSE(follower->SetBone("nothing"));
    EXPECT_TRUE(Logs().ContainsSubstring("has no bone 'nothing' to follow"));
    // Goes back to a bone that exists, so that the part below destroys a follower that is really
    // pinning its object.
    follower->SetBone("GRAB_THING");
    Engine::Destroy(follower);
    // Gives the destruction a frame to take effect before the object is moved. Were it still
    // pinned, x would return to 10.5 or more instead of staying at 0.
    E().Step();
    item->GetTransform()->SetPosition({0, 0, 0});
    E().Step(3);
    EXPECT_FLOAT_EQ(item->GetTransform()->position().x, 0.0f);
    EXPECT_EQ(item->GetComponent<BoneFollower>(), nullptr);
}

TEST_F(SkeletonComponentTest, CodeSetsBonesThroughLocalUpdatesOverrideBonesAndConstraints)
{
    // A bone written from the local update survives the animation.
    cube->OnUpdateLocal.Add([](SkeletonComponent& s) { s.FindBone("arm")->rotation = 45.0f; });
    E().Step();
    EXPECT_FLOAT_EQ(cube->FindBone("arm")->rotation, 45.0f);
    // GRAB_THING hangs on the arm, so its 45 degrees show that world transforms are worked out
    // after the local update callback has written the arm.
    EXPECT_NEAR(cube->FindBone("GRAB_THING")->WorldRotationX(), 45.0f, 1e-3f);

    // A utility bone switched to override moves its bone from the object.
    GameObject* control = GameObject::Find("Cube/ArmControl");
    auto* utility = control->AddComponent<SkeletonUtilityBone>();
    utility->BoneName = "arm";
    utility->SetMode(SkeletonBoneMode::Override);
    // Leaves the arm's rotation to the callback above, so only the position is taken from the
    // object.
    utility->Rotation = false;
    control->GetTransform()->SetLocalPosition({1.0f, 3.0f, 0.0f});
    E().Step();
    Bone* arm = cube->FindBone("arm");
    // Bone world coordinates are relative to the skeleton, not the scene: x is 1 although Cube
    // stands at 10.
    EXPECT_NEAR(arm->WorldX(), 1.0f, 1e-4f);
    EXPECT_NEAR(arm->WorldY(), 3.0f, 1e-4f);
    // Back to following: the object goes where the bone is (code-set values stay until something
    // keys or resets them).
    utility->SetMode(SkeletonBoneMode::Follow);
    // walk doesn't put the arm's position back, so without this reset the override's height of 3
    // would remain and the 1.5 below would fail.
    cube->GetSkeleton()->SetBonesToSetupPose();
    E().Step();
    EXPECT_NEAR(arm->WorldY(), 1.5f, 1e-4f);
    // Compared with the bone and not with a number, because walk keeps moving the body, and the
    // arm with it, from frame to frame.
    EXPECT_NEAR(control->GetTransform()->localPosition().x, arm->WorldX(), 1e-4f);
    EXPECT_NEAR(control->GetTransform()->localPosition().y, 1.5f, 1e-4f);

    // Constraints are updated every advance while enabled.
    auto* constraint = GameObject::Find("Cube/InHands")->AddComponent<CountingConstraint>();
    E().Step(2);
    EXPECT_EQ(constraint->updates, 2);
    EXPECT_FLOAT_EQ(cube->FindBone("body")->rotation, 30.0f);
    constraint->SetEnabled(false);
    E().Step(2);
    EXPECT_EQ(constraint->updates, 2);
    constraint->SetEnabled(true);
    // An advance of zero time still runs the constraints, taking the count from 2 to 3. The two
    // frames spent disabled are not made up for.
    cube->Advance(0.0f);
    EXPECT_EQ(constraint->updates, 3);
}

} // namespace
