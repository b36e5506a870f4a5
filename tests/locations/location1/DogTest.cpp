/*
 * Follows the dog from its first fall, through being freed by the cube form, to its run off the
 * scene, and checks what each stage does to the girl, the door, the colliders, the tip and the
 * darkener. MakeDog builds the whole set and starts the dog in a chosen state, so a test can play
 * the stages through or begin as if restored in a later one. Tests then use the dog directly or
 * tap it, and either wait a fixed time slightly longer than a clip or step until a condition holds
 * within a limit.
 */
#include "locations/location1/Atlases.h"
#include "locations/location1/Dog.h"
#include "locations/location1/Door.h"
#include "locations/location1/GirlPoofTip.h"
#include "tests/locations/location1/BodiesScene.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/skeleton/SkeletonUtilityBone.h"
#include "frontend/effects/Darkener.h"

using location1::Dog;

namespace
{

class DogTest : public BodiesScene
{
protected:
    // A dog restored in `state`, with its door, tip, darkener, colliders and bone, started.
    Dog* MakeDog(StateID state = StateID::ObjectInitial, float speed = 1.0f)
    {
        // The slot "Box" has to be in this skeleton, because BoxAlpha looks it up without checking
        // for null.
        dogSkeleton = Skeleton("DogSkeleton",
                               {{"01 - intro_idle", 1.0f}, {"02 - fall", 1.0f}, {"03 - fell_idle", 1.0f},
                                {"04 - fell_idle_AAAAAA", 1.0f}, {"05 - dog_is_free", 0.5f}, {"06 - dog_run_away", 1.0f}},
                               {"Box"});
        auto* doorObject = engine::GameObject::Create("Door");
        doorCollider = doorObject->AddComponent<engine::BoxCollider2D>();
        // Collider and door both start closed, so that finding them open later proves the dog
        // opened them.
        doorCollider->SetEnabled(false);
        door = doorObject->AddComponent<location1::Door>();
        door->Usable = false;
        tip = engine::GameObject::Create("Tip")->AddComponent<location1::GirlPoofTip>();
        darkener = engine::GameObject::Create("Darkener")->AddComponent<Darkener>();
        darkener->DarkValue = 0.5f;
        auto* bones = engine::GameObject::Create("Bone");
        bone = bones->AddComponent<engine::SkeletonUtilityBone>();
        auto collider = [](const char* name, bool on) {
            auto* c = engine::GameObject::Create(name)->AddComponent<engine::BoxCollider2D>();
            c->SetEnabled(on);
            return c;
        };
        // Each collider starts in the opposite state to the one its name promises.
        toEnable = collider("ToEnable", false);
        toDisable = collider("ToDisable", true);
        mapCollider = collider("MapCollider", false);
        sounds = Sounds("DogSounds");

        Dog* d = AddInteractable<Dog>("Dog", 0, 0.9f, false);
        // Inactive while it is wired up: the dog must find its references and its restored state
        // in place when it starts.
        d->GetGameObject()->SetActive(false);
        d->Animator = dogSkeleton;
        d->Door = door;
        d->Darkener = darkener;
        d->ColliderToEnable = toEnable;
        d->ColliderToDisable = toDisable;
        d->MapColliderToEnable = mapCollider;
        d->GirlPoofTip = tip;
        d->BoneToMove = bone;
        d->SoundHelper = sounds;
        d->MoveOutSpeed = speed;
        d->CurrentState = state;
        // An untouched dog starts unusable, a restored one usable; the fall is what turns it on in
        // play.
        d->Usable = state != StateID::ObjectInitial;
        d->GetGameObject()->SetActive(true);
        E().Step();
        return d;
    }

    // Zero means that the box is hidden.
    float BoxAlpha() const { return dogSkeleton->GetSkeleton()->FindSlot("Box")->color.a; }
    int GirlPrompts() const
    {
        // Counts all prompts since the dog was made, so a test for new ones has to note the
        // earlier number first.
        int n = 0;
        for (const std::string& s : Requests(sounds))
            n += s == "girl";
        return n;
    }

    // These are null until MakeDog has run, and the two helpers above rely on it.
    engine::SkeletonAnimation* dogSkeleton = nullptr;
    location1::Door* door = nullptr;
    engine::BoxCollider2D* doorCollider = nullptr;
    location1::GirlPoofTip* tip = nullptr;
    Darkener* darkener = nullptr;
    engine::SkeletonUtilityBone* bone = nullptr;
    engine::BoxCollider2D* toEnable = nullptr;
    engine::BoxCollider2D* toDisable = nullptr;
    engine::BoxCollider2D* mapCollider = nullptr;
    SoundHelperObject* sounds = nullptr;
};

TEST(DogPick, ThirtyThreeOfAHundredDrawsScream)
{
    struct Case
    {
        int r;
        const char* next;
    };
    // Tests both sides of the boundary: 32 still screams, 33 does not. Draws 0 to 32 make the 33
    // counted below.
    const Case cases[] = {{0, "04 - fell_idle_AAAAAA"}, {32, "04 - fell_idle_AAAAAA"}, {33, "03 - fell_idle"},
                          {99, "03 - fell_idle"}};
    for (const Case& c : cases)
        EXPECT_STREQ(Dog::FellIdleAfter(c.r), c.next) << c.r;
    int screams = 0;
    for (int r = 0; r < 100; ++r)
        screams += std::string(Dog::FellIdleAfter(r)) == "04 - fell_idle_AAAAAA";
    EXPECT_EQ(screams, 33);
}

TEST_F(DogTest, FallScaresTheGirlThenOpensTheFormSwitch)
{
    Dog* dog = MakeDog();
    EXPECT_EQ(Playing(dogSkeleton), "01 - intro_idle");
    EXPECT_TRUE(Requested(sounds, "idle loop"));
    // Cleared by hand, so that the true found after the fall can only have been set during it.
    player->CanSwitch = false;
    dog->RegisterUse();
    EXPECT_EQ(Playing(dogSkeleton), "02 - fall");
    EXPECT_TRUE(Requested(sounds, "idle stop"));
    EXPECT_EQ(Playing(girl), "l1w0-scared");
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerAnimating);
    EXPECT_TRUE(dog->Usable);
    EXPECT_FALSE(toDisable->IsEnabled());
    // Read by its name as a string, so renaming the field compiles but breaks this check.
    EXPECT_TRUE(GetField<bool>(dog, "_fell"));
    EXPECT_EQ(dog->CurrentState, StateID::ObjectInteracted1);

    // Just past the 1.0 s fall, whose end brings the idle clip, the collider, the form switch and
    // the tip.
    StepSeconds(1.05);
    EXPECT_EQ(Playing(dogSkeleton), "03 - fell_idle");
    EXPECT_TRUE(toEnable->IsEnabled());
    EXPECT_TRUE(player->CanSwitch);
    EXPECT_EQ(input->Exception.Get(), girl->GetTransform()); // the tip shows
    StepSeconds(0.5);
    EXPECT_GT(darkener->CurrentAmount(), 0.0f);
}

TEST_F(DogTest, GirlPromptsUntilSheIsSeenInAnotherForm)
{
    Dog* dog = MakeDog();
    dog->RegisterUse();
    ASSERT_TRUE(StepFor([&] { return GirlPrompts() >= 1; }, 5.5));
    EXPECT_EQ(Playing(girl), "Level 1-0 - click on me!");
    EXPECT_TRUE(StepFor([&] { return Playing(girl) == "01 - idle"; }, 1.0)) << "the prompt ends in the idle loop";
    // Not idle: the prompt animation is skipped, the sound is not.
    ASSERT_TRUE(StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 3.0));
    // A looping clip other than idle keeps the girl from looking idle until the next prompt is
    // due.
    girl->AnimationStateOf()->SetAnimation(0, "Level 1-1 - lever", true);
    int before = GirlPrompts();
    ASSERT_TRUE(StepFor([&] { return GirlPrompts() > before; }, 5.5));
    EXPECT_EQ(Playing(girl), "Level 1-1 - lever");

    // Going to the cube and back is enough to end the prompts for good, even though she is the
    // girl again.
    BecomeCube();
    BecomeGirl();
    before = GirlPrompts();
    // 6 s is longer than the 5.5 s within which a prompt had to come above, so silence here means
    // that they have stopped.
    StepSeconds(6.0);
    EXPECT_EQ(GirlPrompts(), before);
}

TEST_F(DogTest, CubeHeadFreesTheDogWhichRunsOffAndOpensTheDoor)
{
    Dog* dog = MakeDog(StateID::ObjectInitial, 2.0f);
    dog->RegisterUse();
    StepSeconds(1.5);
    // The fall put the player in its animating state; it is returned to idle by hand so that the
    // tap is handled normally.
    player->SetTransition(Transition::PlayerIdle);
    E().Step();

    // The girl only refuses.
    dog->OnMouseClick();
    E().Step();
    EXPECT_EQ(FalseGestures(), 1);
    // The refusal must leave the dog's progress where it was.
    EXPECT_EQ(dog->CurrentState, StateID::ObjectInteracted1);

    BecomeCube();
    dog->OnMouseClick();
    ASSERT_TRUE(StepFor([&] { return dog->CurrentState == StateID::ObjectInteracted2; }, 5.0));
    EXPECT_EQ(Playing(cube), "Level 1-0 - saving the dog");
    EXPECT_TRUE(Requested(sounds, "free"));
    EXPECT_EQ(BoxAlpha(), 0.0f);
    EXPECT_FALSE(toEnable->IsEnabled());

    StepSeconds(1.02);
    // The door becomes usable while the dog is still lying there, before it gets up.
    EXPECT_TRUE(door->Usable);
    EXPECT_EQ(Playing(dogSkeleton), "03 - fell_idle");
    StepSeconds(0.1);
    EXPECT_EQ(Playing(dogSkeleton), "05 - dog_is_free");
    // Taken before the run begins, because the distance covered is measured from here.
    float x0 = bone->GetTransform()->position().x;
    // Outlasts the 0.5 s clip of getting free, after which the run starts and the passage opens.
    StepSeconds(0.55);
    EXPECT_EQ(Playing(dogSkeleton), "06 - dog_run_away");
    EXPECT_TRUE(doorCollider->IsEnabled());
    EXPECT_TRUE(mapCollider->IsEnabled());
    EXPECT_TRUE(GetField<bool>(door, "_arrived"));
    EXPECT_EQ(bone->Mode, engine::SkeletonBoneMode::Override);
    StepSeconds(4.0);
    // The run ends 6 units to the left of its start and stays there.
    EXPECT_NEAR(bone->GetTransform()->position().x, x0 - 6.0f, 1e-3f);

    // A freed dog ignores further pokes.
    dog->RegisterUse();
    EXPECT_EQ(dog->CurrentState, StateID::ObjectInteracted2);
}

TEST_F(DogTest, RestoredFallenDogDarkensAndShowsTheTipButTheGirlDoesNotPrompt)
{
    MakeDog(StateID::ObjectInteracted1);
    EXPECT_EQ(Playing(dogSkeleton), "03 - fell_idle");
    EXPECT_TRUE(toEnable->IsEnabled());
    EXPECT_EQ(input->Exception.Get(), girl->GetTransform());
    // Longer than the 5.5 s limit for a prompt in the played-through case, so a prompt would have
    // shown up.
    StepSeconds(6.0);
    EXPECT_GT(darkener->CurrentAmount(), 0.0f);
    EXPECT_EQ(GirlPrompts(), 0);
}

TEST_F(DogTest, RestoredFreedDogIsOutOfSight)
{
    // The bone is created at the origin and not moved by the test, so it is expected at x = -50,
    // much farther out than the 6 units of a run that is watched.
    float x0 = 0.0f;
    MakeDog(StateID::ObjectInteracted2);
    EXPECT_EQ(BoxAlpha(), 0.0f);
    EXPECT_EQ(bone->Mode, engine::SkeletonBoneMode::Override);
    EXPECT_NEAR(bone->GetTransform()->position().x, x0 - 50.0f, 1e-4f);
    // Unlike the live run, restoring this state does not switch the map collider on.
    EXPECT_FALSE(mapCollider->IsEnabled());
}

TEST_F(DogTest, AtlasesMakeOnlyTheIdleGirlThink)
{
    auto* atlases = AddInteractable<location1::Atlases>("Atlases", 0, 0.5f, false);
    E().Step();
    atlases->OnMouseClick();
    // The reaction need not come in the same step as the tap, hence the wait with a limit.
    ASSERT_TRUE(StepFor([&] { return Playing(girl) == "09 - thinking"; }, 5.0));
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerAnimating);
    // Not idle: the tap only refuses where the base would.
    atlases->OnMouseClick();
    E().Step();
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerAnimating);
}

} // namespace
