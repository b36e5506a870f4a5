// The chameleon's three goals, the totem that wakes it and the location's mask holder.

#include <gtest/gtest.h>

#include "core/effects/MaskEffect.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "locations/location6/Chameleon.h"
#include "locations/location6/CutsceneOutro.h"
#include "locations/location6/Grandmother.h"
#include "locations/location6/SaveHelper63.h"
#include "locations/location6/Totem.h"
#include "tests/locations/location6/Location6Fixture.h"

namespace location6_tests
{
namespace
{

using location6::Chameleon;

// Builds the clips for the four growth stages, each name prefixed with its stage number. Each
// stage gets five clips, and stages 1 to 3 get two more for growing, since nothing follows stage
// 4. With the intro that makes 1 + 4 × 5 + 3 × 2 = 27 clips. The tests compare these names
// literally, so a renamed clip has to change in both places.
std::vector<A> ChameleonAnimations()
{
    std::vector<A> a = {A("cutscene_intro_vs_babka_vs_derevo (USE THIS)", 2.0f)};
    for (int n = 1; n <= 4; ++n)
    {
        const std::string s = std::to_string(n);
        a.push_back(A(s + "_idle", 2.0f, true));
        a.push_back(A(s + "_idle2", 1.0f));
        a.push_back(A(s + "_girl_put_umbrella", 1.0f));
        a.push_back(A(s + "_cube_put_umbrella", 1.0f));
        a.push_back(A(s + "_wrong_mask2", 1.0f));
        if (n < 4)
        {
            a.push_back(A(s + "_eat_increase", 1.5f));
            a.push_back(A(s + "_eat_increase_cube", 1.5f));
        }
    }
    return a;
}

// The fixture places a chameleon among the objects it works with: the save helper, the
// grandmother, the outro and the three lines that mark reached goals. MakeChameleon can start it
// at any point of its progress, so a test needs only the one drop it is about. Tests mostly call
// OnDropReached directly, then follow the player's body, the chameleon's skeleton and the
// checkpoint count through time.
class ChameleonTest : public Location6Fixture
{
protected:
    // Tests that loop over cases call TearDown and SetUp themselves to get a fresh world for each
    // case. Whatever the cases share must therefore be created here and not once per test.
    void SetUp() override
    {
        Location6Fixture::SetUp();
        helperObject = engine::GameObject::Create("SaveHelper63");
        helper = helperObject->AddComponent<SaveHelper63>();
        grannySkeleton = Skeleton("Babka", {{"intro", 1.0f}, {"idle1", 2.0f, true}, {"reaction_to_grow", 1.0f},
                                            {"reaction_to_grow2", 1.0f}});
        granny = engine::GameObject::Create("Grandmother")->AddComponent<location6::Grandmother>();
        granny->Animator = grannySkeleton;
        // Her intro is marked as played before her first step, so the growth tests can watch her
        // reactions straight away.
        SetField(granny, "_introPlayed", true);
        outroObject = engine::GameObject::Create("Outro");
        outro = outroObject->AddComponent<location6::CutsceneOutro>();
        // The outro has a skeleton of its own, apart from the one being fed, so its clip shows
        // exactly when the outro begins.
        outroChameleon = Skeleton("OutroChameleon", {{"cutscene_outro_1", 1.0f}});
        outro->Chameleon = outroChameleon;
    }

    // Restores a chameleon from saved progress: `sizeDropped` is the number of carrots eaten, and
    // the size goal is derived from it as reached at three. Call it once per SetUp, after any
    // change of the player's form. Its final engine step means the chameleon is already idling
    // when it is returned, provided `intro` is true.
    Chameleon* MakeChameleon(bool intro, int sizeDropped = 0, bool wings = false, bool mask = false)
    {
        // An entry with a colon names a slot and the attachment it can show, so "zont2:zont" is
        // the slot "zont2" showing "zont". Without a colon, the slot and its attachment share one
        // name.
        skeleton = Skeleton("ChameleonSkeleton", ChameleonAnimations(),
                            {"zont", "zont2:zont", "palka", "palka2:palka", "navershie", "navershie2:navershie",
                             "skotch", "mask/dragoneyes", "mask/morda", "mask/maskbody"});
        Chameleon* c = AddInteractable<Chameleon>("Chameleon", 0, 0.5f, true);
        c->GetGameObject()->SetActive(false);
        collider = c->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        // The collider starts disabled, so a test that finds it enabled knows the chameleon did
        // it.
        collider->SetEnabled(false);
        c->Animator = skeleton;
        c->SaveHelper = helper;
        c->Grandmother = granny;
        c->CutsceneOutro = outro;
        sounds = Sounds("ChameleonSounds");
        c->soundHelper = sounds;
        // Equal bounds leave a random pick only one value, 100, which is far above the few seconds
        // a test runs. No random activation then disturbs the clips being checked.
        c->RandomlyActivateMin = c->RandomlyActivateMax = 100.0f;
        // The lines start hidden, so an active one shows that its goal was marked during the test
        // or on restoring.
        for (engine::GameObject** line : {&sizeLine, &wingsLine, &maskLine})
        {
            *line = engine::GameObject::Create("DoneLine");
            (*line)->SetActive(false);
        }
        c->SizeDoneLine = sizeLine;
        c->WingsDoneLine = wingsLine;
        c->MaskDoneLine = maskLine;
        // Private progress is written while the object is inactive, so the chameleon wakes with it
        // as it would after loading.
        SetField(c, "_introFinished", intro);
        SetField(c, "_sizeDropped", sizeDropped);
        SetField(c, "_size", sizeDropped >= 3);
        SetField(c, "_wings", wings);
        SetField(c, "_mask", mask);
        c->GetGameObject()->SetActive(true);
        E().Step();
        return c;
    }

    // Returns whichever body the player wears at the moment of the call, so it also follows a
    // change of form in mid-test. The casts are needed because the two branches are pointers to
    // different classes and the conditional operator wants one common type.
    PlayerShell* Body() const
    {
        return player->CurrentPlayerState() == PlayerState::CubeHead ? static_cast<PlayerShell*>(cube)
                                                                       : static_cast<PlayerShell*>(girl);
    }

    // The girl is the starting form, so `false` changes nothing. It does not turn a cube back,
    // which is why each case begins with a new SetUp.
    void BecomeForm(bool asCube)
    {
        if (asCube)
            BecomeCube();
    }

    // Puts a mask effect on one body as if it had been worn for a while. The component gets one
    // step of its own before it is handed to the effects, and one more afterwards to take hold.
    MaskEffect* WearMask(bool onCube)
    {
        helper->EyesIndex = 0;
        helper->FaceIndex = 0;
        PlayerShell* body = onCube ? static_cast<PlayerShell*>(cube) : static_cast<PlayerShell*>(girl);
        auto* mask = body->GetGameObject()->AddComponent<MaskEffect>();
        // The effect would last 100 s by itself, so when a test finds it gone, the dragon mask
        // must have ended it.
        mask->EffectLast = 100.0f;
        mask->SaveHelper = helper;
        E().Step();
        effects->InstantlyAddEffect(mask);
        if (!onCube)
            helper->MaskOn = true;
        E().Step();
        return mask;
    }

    // These pointers are filled by SetUp and MakeChameleon. After a test restarts its world they
    // are valid only once both have run again.
    engine::GameObject* helperObject = nullptr;
    SaveHelper63* helper = nullptr;
    engine::SkeletonAnimation* grannySkeleton = nullptr;
    location6::Grandmother* granny = nullptr;
    engine::GameObject* outroObject = nullptr;
    location6::CutsceneOutro* outro = nullptr;
    engine::SkeletonAnimation* outroChameleon = nullptr;
    engine::SkeletonAnimation* skeleton = nullptr;
    engine::BoxCollider2D* collider = nullptr;
    SoundHelperObject* sounds = nullptr;
    engine::GameObject* sizeLine = nullptr;
    engine::GameObject* wingsLine = nullptr;
    engine::GameObject* maskLine = nullptr;
};

TEST_F(ChameleonTest, EachCarrotFeedsAStageAndTheThirdReachesTheSizeGoal)
{
    // `n` is the number of the carrot being fed, so the chameleon starts with n - 1 eaten, eats
    // with the clip of stage n and then idles at stage n + 1. For n = 2 that means
    // "2_eat_increase_cube" followed by "3_idle".
    struct Case
    {
        int n;
        bool cube;
        const char* feed;
        const char* eat;
        const char* reaction;
    };
    const Case cases[] = {
        {1, false, "feed_small", "1_eat_increase", "reaction_to_grow"},
        {2, true, "feed_mid", "2_eat_increase_cube", "reaction_to_grow2"},
        {3, false, "feed_big", "3_eat_increase", "reaction_to_grow2"},
        {3, true, "feed_big", "3_eat_increase_cube", "reaction_to_grow2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.eat);
        // The test framework has already run SetUp once and will run TearDown at the end, so this
        // order keeps the calls paired.
        TearDown();
        SetUp();
        BecomeForm(c.cube);
        Chameleon* ch = MakeChameleon(true, c.n - 1);
        const int before = PlayerCheckpoints();
        // The second case feeds "CarrotLeft", which shows that the chameleon takes it just like a
        // plain carrot.
        InventoryObjectRef carrot = GiveItem(c.n == 2 ? "CarrotLeft" : "Carrot");
        ch->OnDropReached(carrot);
        EXPECT_EQ(Playing(Body()), c.feed);
        EXPECT_EQ(Playing(skeleton), c.eat);
        EXPECT_FALSE(HasItem(carrot->Key));
        EXPECT_TRUE(input->BlockSaves);
        // Progress is recorded at the drop, before any clip has ended. Saving stays blocked until
        // the body finishes, and the checkpoint comes then.
        EXPECT_EQ(GetField<int>(ch, "_sizeDropped"), c.n);
        EXPECT_EQ(GetField<bool>(ch, "_size"), c.n == 3);
        EXPECT_EQ(sizeLine->ActiveSelf(), c.n == 3) << "at the drop";
        ASSERT_TRUE(StepFor([&] { return PlayerCheckpoints() > before; }, 1.2)) << "at the body's completion";
        EXPECT_FALSE(input->BlockSaves);
        // The eating clip runs 1.5 s and outlasts the body's part, so the next stage's idle is
        // awaited separately after the checkpoint.
        ASSERT_TRUE(StepFor([&] { return Playing(skeleton) == std::to_string(c.n + 1) + "_idle"; }, 1.0));
        EXPECT_EQ(Playing(grannySkeleton), c.reaction);
    }
}

TEST_F(ChameleonTest, UmbrellaGivesWingsAtThePodmenaOnTrackOne)
{
    // Four carrot counts and two forms give eight runs. The mask goal stays open in all of them,
    // so even at three carrots the umbrella is not the last goal and a checkpoint is still due.
    for (int sizeDropped = 0; sizeDropped <= 3; ++sizeDropped)
        for (bool asCube : {false, true})
        {
            SCOPED_TRACE(testing::Message() << sizeDropped << (asCube ? " cube" : " girl"));
            TearDown();
            SetUp();
            BecomeForm(asCube);
            Chameleon* ch = MakeChameleon(true, sizeDropped);
            ch->OnDropReached(GiveItem("Umbrella"));
            EXPECT_EQ(Playing(Body()), Chameleon::UmbrellaKey(sizeDropped));
            EXPECT_EQ(Playing(skeleton, 1),
                      std::to_string(sizeDropped + 1) + (asCube ? "_cube_put_umbrella" : "_girl_put_umbrella"));
            // A mix of zero makes the clip on track 1 take over at once, with no blend from an
            // earlier pose.
            EXPECT_EQ(skeleton->GetAnimationState()->GetCurrent(1)->MixDuration(), 0.0f);
            EXPECT_TRUE(GetField<bool>(ch, "_wings"));
            EXPECT_TRUE(wingsLine->ActiveSelf());
            // The goal counts from the drop, but the umbrella is not drawn on the chameleon yet.
            // It appears in the slot "zont2" within the next 0.55 s, while the player's clip is
            // running.
            EXPECT_EQ(Shows(skeleton, "zont"), "");
            StepSeconds(0.55);
            EXPECT_EQ(Shows(skeleton, "zont2"), "zont");
            EXPECT_EQ(Shows(skeleton, "skotch"), "skotch");
            EXPECT_FALSE(HasItem("Umbrella"));
            const int before = PlayerCheckpoints();
            ASSERT_TRUE(StepFor([&] { return PlayerCheckpoints() > before; }, 1.0));
            E().Step(2);
            EXPECT_EQ(Playing(skeleton, 1), "") << "track 1 emptied";
        }
    // The loop compares the body's clip with UmbrellaKey itself, so one literal is needed to pin
    // what that function returns.
    EXPECT_STREQ(Chameleon::UmbrellaKey(2), "umbrella_put_huge");
}

TEST_F(ChameleonTest, DragonMaskEndsAWornMaskFirst)
{
    struct Case
    {
        const char* wearer;
        bool asCube;
        bool worn;
    };
    // The three cases are a masked girl, a masked cube and a bare girl. Three carrots are eaten
    // but the wings are missing, so the dragon mask does not set off the outro.
    for (const Case& c : {Case{"girl", false, true}, Case{"cube", true, true}, Case{"none", false, false}})
    {
        SCOPED_TRACE(c.wearer);
        TearDown();
        SetUp();
        BecomeForm(c.asCube);
        Chameleon* ch = MakeChameleon(true, 3);
        if (c.worn)
            WearMask(c.asCube);
        ch->OnDropReached(GiveItem("DragonMask"));
        // Only the girl has a clip for taking her mask off. Input is blocked while it plays, and
        // the big mask follows. The cube's worn mask ends without a clip, so it goes straight to
        // "mask_put_big", as does a bare girl.
        if (c.worn && !c.asCube)
        {
            EXPECT_TRUE(input->GlobalBlocked);
            EXPECT_EQ(Playing(girl), "mask_off");
            ASSERT_TRUE(StepFor([&] { return Playing(girl) == "mask_put_big"; }, 1.2));
            EXPECT_FALSE(input->GlobalBlocked);
        }
        else
            EXPECT_EQ(Playing(Body()), "mask_put_big");
        EXPECT_EQ(effects->GetEffect(EffectType::Mask), nullptr);
        EXPECT_FALSE(helper->MaskOn);
        EXPECT_TRUE(GetField<bool>(ch, "_mask"));
        EXPECT_TRUE(maskLine->ActiveSelf());
        EXPECT_FALSE(HasItem("DragonMask"));
        // Times count from the start of "mask_put_big": by 0.3 s the mask is in the player's
        // hands, by 0.65 s it is on the chameleon. At the checkpoint it must be gone from the
        // player's body.
        StepSeconds(0.3);
        EXPECT_EQ(Shows(Body()->Animator.Get(), "maskbody2"), "maskbody") << "mask on";
        StepSeconds(0.35);
        EXPECT_EQ(Shows(skeleton, "mask/morda"), "mask/morda") << "podmena";
        const int before = PlayerCheckpoints();
        ASSERT_TRUE(StepFor([&] { return PlayerCheckpoints() > before; }, 1.0));
        EXPECT_EQ(Shows(Body()->Animator.Get(), "maskbody2"), "") << "mask off";
    }
}

TEST_F(ChameleonTest, AWrongMaskIsTriedKeptAndTakesNoCheckpoint)
{
    Chameleon* ch = MakeChameleon(true, 1);
    helper->EyesIndex = 1;
    // With a face index of -1 the mask has no face, so "morda2" must stay empty below, while the
    // eyes index of 1 makes the glasses show.
    helper->FaceIndex = -1;
    InventoryObjectRef dirty = GiveItem("DirtyMask");
    E().Step();
    // Counted after the item has been given and a step has passed, so only the exchange itself can
    // raise the number.
    const int before = PlayerCheckpoints();
    ch->OnDropReached(dirty);
    EXPECT_EQ(Playing(girl), "mask_try_chameleon");
    EXPECT_TRUE(input->BlockSaves);
    StepSeconds(0.25);
    EXPECT_EQ(Shows(girl->Animator.Get(), "glasses2"), "glasses");
    EXPECT_EQ(Shows(girl->Animator.Get(), "dirt2"), "dirt");
    EXPECT_EQ(Shows(girl->Animator.Get(), "morda2"), "");
    ASSERT_TRUE(StepFor([&] { return Playing(skeleton) == "2_wrong_mask2"; }, 1.0));
    // Either of the two sounds is accepted, so the test does not depend on which one is picked.
    EXPECT_TRUE(Requested(sounds, "wrong_mask1") || Requested(sounds, "wrong_mask2"));
    ASSERT_TRUE(StepFor([&] { return !input->BlockSaves; }, 1.0)) << "cleared at the body's completion";
    EXPECT_EQ(PlayerCheckpoints(), before) << "the exchange itself takes none";
    ASSERT_TRUE(StepFor([&] { return Playing(skeleton) == "2_idle"; }, 1.2));
    EXPECT_TRUE(HasItem("DirtyMask"));
    EXPECT_FALSE(GetField<bool>(ch, "_mask"));

    // A carrot after the size goal is a wrong mask too.
    TearDown();
    SetUp();
    Chameleon* full = MakeChameleon(true, 3);
    full->OnDropReached(GiveItem("CarrotRight"));
    EXPECT_EQ(Playing(girl), "mask_try_chameleon");
    EXPECT_TRUE(HasItem("CarrotRight"));
}

TEST_F(ChameleonTest, TheLastGoalTakesNoCheckpointAndStartsTheOutroASecondLater)
{
    for (const char* last : {"Carrot", "Umbrella", "DragonMask"})
    {
        SCOPED_TRACE(last);
        TearDown();
        SetUp();
        const std::string key = last;
        // Each run leaves exactly one goal open. "Carrot" starts at two eaten with wings and mask
        // done, "Umbrella" at three with only the wings missing, "DragonMask" at three with only
        // the mask missing.
        Chameleon* ch = MakeChameleon(true, key == "Carrot" ? 2 : 3, key != "Umbrella", key != "DragonMask");
        const int before = PlayerCheckpoints();
        ch->OnDropReached(GiveItem(last));
        // No mask is worn here, so this block is not the one from taking a mask off. It marks the
        // finished third goal and starts the measured time.
        ASSERT_TRUE(StepFor([&] { return input->GlobalBlocked; }, 1.5));
        const double blocked = engine::Time::timeAsDouble();
        ASSERT_TRUE(StepFor([&] { return Playing(outroChameleon) == "cutscene_outro_1"; }, 4.0));
        EXPECT_NEAR(engine::Time::timeAsDouble() - blocked, 3.0, 0.05) << "1 s, then the outro's own 2 s";
        EXPECT_EQ(PlayerCheckpoints(), before);
        // Saving stays blocked into the outro, so no save can be made between the last goal and
        // the ending.
        EXPECT_TRUE(input->BlockSaves);
    }
}

TEST_F(ChameleonTest, DragonFaceIsRefusedAtTheDrop)
{
    Chameleon* ch = MakeChameleon(true);
    auto face = GiveItem("DragonFace");
    // OnDropObject decides whether an item is accepted at all, a step that the tests calling
    // OnDropReached skip.
    EXPECT_FALSE(ch->OnDropObject(face));
    EXPECT_FALSE(ch->DropActive);
    EXPECT_EQ(FalseGestures(), 1);
    // The refusal makes the player play a gesture, and the next drop is tried only once she is
    // idle again.
    ASSERT_TRUE(StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 2.0));
    EXPECT_TRUE(ch->OnDropObject(GiveItem("Carrot")));
}

TEST_F(ChameleonTest, RestoredWithWingsAndMaskShowsThemAndIdlesAtItsStage)
{
    // Two carrots eaten means stage 3, hence "3_idle". Wings and mask must be drawn from the saved
    // flags alone, as no clip that would put them on is played.
    MakeChameleon(true, 2, true, true);
    EXPECT_EQ(Playing(skeleton), "3_idle");
    EXPECT_TRUE(collider->IsEnabled());
    for (const char* slot : {"zont", "palka2", "navershie2"})
        EXPECT_NE(Shows(skeleton, slot), "") << slot;
    EXPECT_EQ(Shows(skeleton, "mask/maskbody"), "mask/maskbody");
}

TEST_F(ChameleonTest, BeforeItsIntroItStaysStillThenIdlesAtStageOne)
{
    Chameleon* ch = MakeChameleon(false);
    EXPECT_FALSE(collider->IsEnabled());
    EXPECT_EQ(Playing(skeleton), "");
    // The intro clip runs for 2 s, so the first idle is awaited for 2.5 s. The collider follows
    // with it, which keeps the chameleon from being used before then.
    ch->StartIntro();
    EXPECT_EQ(Playing(skeleton), "cutscene_intro_vs_babka_vs_derevo (USE THIS)");
    ASSERT_TRUE(StepFor([&] { return Playing(skeleton) == "1_idle"; }, 2.5));
    EXPECT_TRUE(collider->IsEnabled());
}

TEST_F(ChameleonTest, TotemTappedAsTheCubeTurnsHerIntoTheGirlFirst)
{
    Chameleon* ch = MakeChameleon(false);
    // A second grandmother is made because the one from SetUp already counts her intro as played,
    // and this test has to see that flag change.
    granny = engine::GameObject::Create("Grandmother2")->AddComponent<location6::Grandmother>();
    auto* frozen = Skeleton("Babka2", {{"intro", 1.0f}, {"idle1", 2.0f, true}});
    granny->Animator = frozen;
    E().Step();
    auto* totem = AddInteractable<location6::Totem>("Totem", 0, 0.2f, false);
    auto* totemCollider = totem->GetGameObject()->AddComponent<engine::BoxCollider2D>();
    totem->Grandmother = granny;
    totem->Chameleon = ch;
    E().Step();
    // The change to the cube comes last, after the totem is ready, so the tap is the very next
    // thing she does.
    BecomeCube();
    auto* playerSounds = Sounds("PlayerSounds");
    player->SoundHelper = playerSounds;
    const double t0 = engine::Time::timeAsDouble();
    totem->OnUse();
    EXPECT_TRUE(input->GlobalBlocked);
    EXPECT_EQ(player->CurrentPlayerState(), PlayerState::Girl);
    EXPECT_TRUE(Requested(playerSounds, "poof_to_girl"));
    // The change back to the girl is immediate, but her intro clip waits 1 s after the tap. The
    // chameleon's intro is already running when hers is found, so the two start together.
    ASSERT_TRUE(StepFor([&] { return Playing(girl) == "intro2"; }, 2.0));
    EXPECT_NEAR(engine::Time::timeAsDouble() - t0, 1.0, 0.05);
    EXPECT_EQ(Playing(skeleton), "cutscene_intro_vs_babka_vs_derevo (USE THIS)");
    EXPECT_FALSE(totemCollider->IsEnabled());
    ASSERT_TRUE(StepFor([&] { return GetField<bool>(granny, "_introPlayed"); }, 1.1)) << "at the body's event";
    ASSERT_TRUE(StepFor([&] { return !input->GlobalBlocked; }, 3.2));
    EXPECT_TRUE(GetField<bool>(totem, "_used"));
}

TEST_F(ChameleonTest, SaveHelperHidesATakenPickupAndMarksOneTakenLater)
{
    // The pickups are made inactive and switched on only after the helper holds them, so the
    // helper decides which one stays visible.
    auto floor = [](const char* name) {
        auto* o = engine::GameObject::Create(name);
        o->SetActive(false);
        return o->AddComponent<InventoryOnFloorObject>();
    };
    InventoryOnFloorObject* mask = floor("DirtyMask");
    InventoryOnFloorObject* carrot = floor("Carrot");
    auto* o = engine::GameObject::Create("Helper");
    o->SetActive(false);
    auto* h = o->AddComponent<SaveHelper63>();
    h->Mask = mask;
    h->Carrot = carrot;
    SetField(h, "_maskTaken", true);
    mask->GetGameObject()->SetActive(true);
    carrot->GetGameObject()->SetActive(true);
    o->SetActive(true);
    E().Step();
    EXPECT_FALSE(mask->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(carrot->GetGameObject()->ActiveSelf());
    // The callback is invoked by hand in place of a real pickup. The helper must have subscribed
    // to it when it woke, or the flag would stay false.
    carrot->OnDestroyCallback.Invoke();
    EXPECT_TRUE(GetField<bool>(h, "_carrotTaken"));

    // A helper without any items must get through its first step and only log what it lacks.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<SaveHelper63>();
    E().Step();
    EXPECT_TRUE(Logs().ContainsSubstring("SaveHelper63: no Mask item"));
    (void)bare;
}

} // namespace
} // namespace location6_tests
