/*
 * Tests the glass panel, the mirror it mends, the fight held at that mirror and the balloon beside
 * it. MakePanel and MakeMirror return inactive objects, so a test sets counters, links and saved
 * fields first and then activates them. From there handlers such as OnUse, OnEndDrag and
 * OnDropObject are called directly, and time is stepped to see delayed results. The parts meet
 * through shared state: shards pass from the inventory to the panel, the panel's win mends the
 * mirror, and a won fight changes inventory, effects, crack and balloon.
 */
#include "locations/location2/GlassMinigame.h"
#include "locations/location2/GlassMinigameBack.h"
#include "locations/location2/GlassMinigameGlassPart.h"
#include "locations/location2/Hellium.h"
#include "locations/location2/MainMirror.h"
#include "tests/locations/location2/Location2Fixture.h"

#include <cmath>

#include "core/effects/Effect.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/interface/PointerEventData.h"
#include "engine/physics/BoxCollider2D.h"

using location2::Hellium;
using location2::MainMirror;
using location2::glass::GlassMinigame;
using location2::glass::GlassPart;

namespace location2_tests
{
namespace
{

// The three pointers below refer to the objects made last. MakeMirror also makes the balloon, so
// tests of the balloon alone still call it.
class MirrorTest : public Location2Fixture
{
protected:
    // A panel of `shards` shards with `flags` place flags, target i at (10 i, 0) and 0 degrees.
    GlassMinigame* MakePanel(int shards, int flags = -1)
    {
        engine::GameObject* o = engine::GameObject::Create("GlassMinigame");
        o->SetActive(false);
        panel = o->AddComponent<GlassMinigame>();
        panel->SoundHelper = Sounds("PanelSounds");
        // A negative count gives one flag per shard. A smaller count can be passed to test shards
        // that have no flag.
        panel->PartsCompleted = engine::Array<bool>::New(static_cast<size_t>(flags < 0 ? shards : flags));
        panel->Parts = engine::Array<engine::Handle<GlassPart>>::New(static_cast<size_t>(shards));
        for (int i = 0; i < shards; ++i)
        {
            engine::GameObject* s = engine::GameObject::Create("Shard" + std::to_string(i));
            s->GetTransform()->SetParent(o->GetTransform(), false);
            // The resting place lies far from the targets, so a rejected shard is easy to tell
            // from a fitted one: shard 0 rests at local x = 100 and its target is at x = 0.
            s->GetTransform()->SetLocalPosition({100.0f + i, -5.0f, 0.0f});
            auto* part = s->AddComponent<GlassPart>();
            part->GlassMinigame = panel;
            engine::GameObject* target = engine::GameObject::Create("Target" + std::to_string(i));
            target->GetTransform()->SetPosition({10.0f * static_cast<float>(i), 0.0f, 0.0f});
            part->TargetPlace = target->GetTransform();
            panel->Parts[static_cast<size_t>(i)] = part;
        }
        return panel;
    }
    GlassPart* Shard(int i) const { return panel->Parts[static_cast<size_t>(i)].Get(); }
    bool Shown(int i) const { return Shard(i)->GetGameObject()->ActiveSelf(); }
    // Releases shard i on its target turned by `degrees`.
    void Release(int i, float degrees)
    {
        GlassPart* s = Shard(i);
        // The shard lands 0.3 units off its target, which is near enough, so the angle alone
        // decides whether it fits.
        s->GetTransform()->SetPosition(s->TargetPlace->position() + engine::Vector3(0.3f, 0.0f, 0.0f));
        s->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, degrees));
        engine::PointerEventData e;
        // The drag's end is called without a beginning; position and rotation have been set by
        // hand just above.
        s->OnEndDrag(e);
    }
    MainMirror* MakeMirror()
    {
        mirror = AddInteractable<MainMirror>("MainMirror", 0, 0.5f);
        // The mirror stays off so that a test can write _mirrorFixed or the panel link before the
        // mirror first becomes active.
        mirror->GetGameObject()->SetActive(false);
        mirror->SoundHelper = Sounds("MirrorSounds");
        engine::GameObject* centre = engine::GameObject::Create("Centre");
        centre->GetTransform()->SetPosition({100.0f, 0.0f, 0.0f});
        mirror->PositionCentered = centre->GetTransform();
        engine::GameObject* girlCopy = engine::GameObject::Create("GirlCopy");
        // The girl copy's starting place also serves as the lower bound of the reflection, so
        // moving it changes the results of the bounds test.
        girlCopy->GetTransform()->SetPosition({98.0f, 0.0f, 0.0f});
        mirror->GirlCopyTransform = girlCopy->GetTransform();
        mirror->AnimatorGirlCopy = location_tests::AddStandInSkeleton(girlCopy, {{"idle", 1.0f, true}});
        engine::GameObject* cubeCopy = engine::GameObject::Create("CubeCopy");
        mirror->PyramidTransform = cubeCopy->GetTransform();
        // The fight clips are half a second each and idle is a second. The fight tests' waits were
        // measured against these lengths, so changing one can shift the 6.3 second limit.
        std::vector<StandInAnimation> fight = {{"idle", 1.0f, true}};
        for (const char* name : {"Arm-wrestling-04 - CUBEHEAD wins", "Arm-wrestling-05 - Giving the belt",
                                 "Arm-wrestling-05 - Idle_wo_eye", "Arm-wrestling-05 - Giving the belt_reverse",
                                 "03 - turn_around", "02 - walk(long)"})
            fight.push_back({name, 0.5f});
        mirror->AnimatorPyramidHead = location_tests::AddStandInSkeleton(cubeCopy, fight);
        mirror->MaxXOffset = 3.0f;
        mirror->Crack = engine::GameObject::Create("Crack");
        mirror->Crack->SetActive(false);
        hellium = AddInteractable<Hellium>("Hellium", 0, 0.5f);
        // A won fight is expected to disable this collider, and the test reads it without a null
        // check.
        hellium->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        hellium->SoundHelper = Sounds("HelliumSounds");
        // Both sounds start at 0.05, the value the balloon test expects back after its last call
        // to SoundEnable.
        hellium->SoundHelper->AudioClipToRelativeDictionary.Set("idle_with_whistle", 0.05f);
        hellium->SoundHelper->AudioClipToRelativeDictionary.Set("idle_without_whistle", 0.05f);
        mirror->Hellium = hellium;
        mirror->InventoryObjectToGive = Item("Belt");
        return mirror;
    }
    Effect* AddEffect(EffectType type)
    {
        auto* e = engine::GameObject::Create("Effect")->AddComponent<Effect>();
        e->TypeOfEffect = type;
        // Far longer than the 30 seconds the longest fight test runs, so an effect that is gone at
        // the end was removed and did not run out.
        e->EffectLast = 1000.0f;
        effects->InstantlyAddEffect(e);
        return e;
    }
    InventoryObjectRef Give(const char* key)
    {
        InventoryObjectRef item = Item(key);
        player->PlayerInventory->AddObjectToInventory(item, true);
        return item;
    }
    bool Holds(const std::string& key) const
    {
        // Null records are skipped, and the key must match in full.
        for (const InventoryObjectRef& i : player->PlayerInventory->InventoryObjects)
            if (i && i->Key == key)
                return true;
        return false;
    }
    engine::ScriptedInput& In() { return engine::InputSystem::Get().Scripted(); }

    GlassMinigame* panel = nullptr;
    MainMirror* mirror = nullptr;
    Hellium* hellium = nullptr;
};

TEST_F(MirrorTest, ThePanelShowsOneShardMoreThanWereInserted)
{
    // With none inserted only shard 0 shows; with three, shards 0 to 3 do.
    for (int inserted : {0, 3})
    {
        MakePanel(5);
        panel->GlassPartsInserted = inserted;
        panel->GetGameObject()->SetActive(true);
        E().Step();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Shown(i), i <= inserted) << inserted << " inserted, shard " << i;
        EXPECT_TRUE(input->Blocked);
        panel->GetGameObject()->SetActive(false);
        // The panel gives the input back when it is turned off, without any call to a closing
        // method.
        EXPECT_FALSE(input->Blocked);
    }
}

TEST_F(MirrorTest, AShardFitsNearItsPlaceWithinFiveDegreesWithoutWrapAround)
{
    struct Case
    {
        float target, turned;
        bool fits;
    };
    // Angles are compared as plain numbers. 96 against 90 is 6 apart and fails, 94 is 4 apart and
    // fits. 359 against 0 counts as 359 apart and fails, though the shard is only one degree from
    // its place.
    for (const Case& c : {Case{90.0f, 96.0f, false}, Case{90.0f, 94.0f, true}, Case{0.0f, 359.0f, false},
                          Case{0.0f, 3.0f, true}})
    {
        MakePanel(2);
        panel->GlassPartsInserted = 1;
        panel->GetGameObject()->SetActive(true);
        E().Step();
        // The target angle is set after the panel has opened and is still the one the release
        // uses.
        Shard(0)->TargetRotation = c.target;
        Release(0, c.turned);
        EXPECT_EQ(Shard(0)->AtPlace, c.fits) << c.target << " vs " << c.turned;
        // Each pass has its own sound helper, so the count starts from zero and one call means
        // exactly one sound for this release.
        EXPECT_EQ(Count(panel->SoundHelper.Get(), c.fits ? "put_in_shard" : "drop_shard"), 1);
        if (!c.fits)
        {
            EXPECT_NEAR(Shard(0)->GetTransform()->localPosition().x, 100.0f, 1e-4f) << "back at rest";
        }
        panel->GetGameObject()->SetActive(false);
    }
}

TEST_F(MirrorTest, TwelveTurnsComeBackToZeroDegrees)
{
    MakePanel(1);
    panel->GetGameObject()->SetActive(true);
    E().Step();
    for (int i = 0; i < 12; ++i)
        Shard(0)->RotateLeft();
    // The angle must come back to 0 and not read as 360 or drift by rounding over the twelve
    // turns.
    EXPECT_NEAR(Shard(0)->Angle(), 0.0f, 1e-3f);
    Shard(0)->Rotate();
    Shard(0)->RotateLeft();
    // A quaternion and its negative describe the same rotation, so w near 1 in size shows no
    // rotation is left, and the sign check below rules out the form with w = -1.
    EXPECT_NEAR(std::abs(Shard(0)->GetTransform()->localRotation().w), 1.0f, 1e-6f);
    EXPECT_GT(Shard(0)->GetTransform()->localRotation().w, 0.0f) << "turned back, not the opposite quaternion";
    // A read-back a hair under 360 counts as 0; a whole degree under does not.
    Shard(0)->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 359.9995f));
    EXPECT_FLOAT_EQ(Shard(0)->Angle(), 0.0f);
    Shard(0)->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 359.0f));
    EXPECT_NEAR(Shard(0)->Angle(), 359.0f, 1e-3f);
    Shard(0)->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 359.9995f));
    engine::PointerEventData e;
    Shard(0)->GetTransform()->SetPosition(Shard(0)->TargetPlace->position());
    // Without the rounding to 0 the angle would be almost 360 away from the target and the shard
    // would be refused.
    Shard(0)->OnEndDrag(e);
    EXPECT_TRUE(Shard(0)->AtPlace);
}

TEST_F(MirrorTest, TheLastShardMendsTheMirrorAndNothingClosesThePanelDuringTheWin)
{
    MakeMirror();
    mirror->GetGameObject()->SetActive(true);
    MakePanel(2);
    panel->MainMirror = mirror;
    // One inserted shard makes two visible, which is the whole panel here, so both can be placed.
    panel->GlassPartsInserted = 1;
    auto* back = engine::GameObject::Create("Back")->AddComponent<location2::glass::GlassMinigameBack>();
    back->GlassMinigame = panel;
    panel->GetGameObject()->SetActive(true);
    E().Step();
    Release(0, 0.0f);
    // Two degrees is within the limit of five, so this release starts the win.
    Release(1, 2.0f);
    engine::PointerEventData e;
    // The back button and Escape are both tried right after the win starts, and neither may close
    // the panel.
    back->OnPointerClick(e);
    In().TapKey(engine::KeyCode::Escape);
    E().Step();
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
    // The mirror is mended about two and a half seconds after the win, between this wait and the
    // next. The panel closes later still, within a further 0.9 seconds.
    StepSeconds(2.45);
    EXPECT_FALSE(mirror->MirrorFixed());
    StepSeconds(0.1);
    EXPECT_TRUE(mirror->MirrorFixed());
    EXPECT_TRUE(panel->Completed);
    StepSeconds(0.9);
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(input->Blocked);
}

TEST_F(MirrorTest, ShardsBeyondThePlaceFlagsStayHiddenWithOneLogLine)
{
    MakePanel(3, 2);
    // Five inserted would be enough to show all three shards, so shard 2 stays hidden only because
    // there are just two flags.
    panel->GlassPartsInserted = 5;
    panel->GetGameObject()->SetActive(true);
    E().Step();
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(2));
    // Closing and opening again must not log the warning a second time.
    panel->GetGameObject()->SetActive(false);
    panel->GetGameObject()->SetActive(true);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Warning), 1u);
}

TEST_F(MirrorTest, TheBrokenMirrorTakesEveryShardAndOpensThePanelEvenWithoutOne)
{
    MakeMirror();
    MakePanel(4);
    mirror->GlassMinigame = panel;
    mirror->GetGameObject()->SetActive(true);
    E().Step();
    mirror->OnUse();
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
    // With no shard in the inventory the panel still opens, and the count stays at zero.
    EXPECT_EQ(panel->GlassPartsInserted, 0);
    panel->GetGameObject()->SetActive(false);
    // The book sits between the shards to show that the mirror picks its pieces by key and leaves
    // other items alone.
    for (const char* key : {"Mirror1", "Book", "Mirror2", "Mirror3"})
        Give(key);
    mirror->OnUse();
    EXPECT_EQ(panel->GlassPartsInserted, 3);
    // The mirror and the panel each keep a count, and the two must agree after a use.
    EXPECT_EQ(mirror->MirrorPartsInserted, 3);
    EXPECT_TRUE(Holds("Book"));
    EXPECT_FALSE(Holds("Mirror2"));
}

TEST_F(MirrorTest, TheReflectionStaysBetweenItsBoundsAndTheCubeCopyChangesDepthAt124_7)
{
    MakeMirror();
    mirror->GetGameObject()->SetActive(true);
    E().Step();
    // Centre 100, lower bound 98 (the girl copy's place), upper bound 103.
    struct Case
    {
        float player, reflection;
    };
    // The reflection is the player's place mirrored about the centre, then clamped. 101 gives 2 *
    // 100 - 101 = 99; 90 gives 110, cut to 103; 110 gives 90, raised to 98.
    for (const Case& c : {Case{100.0f, 100.0f}, Case{101.0f, 99.0f}, Case{90.0f, 103.0f}, Case{110.0f, 98.0f}})
        EXPECT_FLOAT_EQ(mirror->ReflectionX(c.player), c.reflection) << c.player;

    mirror->FixMirror();
    BecomeCube();
    mirror->PositionCentered->SetPosition({124.0f, 0.0f, 0.0f});
    mirror->MaxXOffset = 5.0f;
    // The player at 124.4 is reflected to 123.6, below 124.7, so the copy takes depth -4. At 123.2
    // the reflection is 124.8, just past the limit, and the depth becomes 1.236.
    player->GetTransform()->SetPosition({124.0f + 0.4f, 0.0f, 0.0f});
    E().Step();
    EXPECT_TRUE(mirror->PyramidTransform->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(mirror->GirlCopyTransform->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(mirror->PyramidTransform->position().z, -4.0f);
    player->GetTransform()->SetPosition({124.0f - 0.8f, 0.0f, 0.0f});
    E().Step();
    EXPECT_FLOAT_EQ(mirror->PyramidTransform->position().z, 1.236f);
}

TEST_F(MirrorTest, FightsWithFewerThanThreeEffectsAreLostAndInputComesBack)
{
    MakeMirror();
    player->CubeSoundObject = Sounds("CubeSounds");
    // The saved field is written before activation, so the mirror starts mended without playing
    // the panel first.
    SetField(mirror, "_mirrorFixed", true);
    mirror->GetGameObject()->SetActive(true);
    BecomeCube();
    // Only the whistle effect is missing compared with the winning fight below, and that is enough
    // to lose.
    AddEffect(EffectType::Book);
    AddEffect(EffectType::Glove);
    E().Step();
    mirror->OnUse();
    EXPECT_TRUE(input->GlobalBlocked);
    EXPECT_EQ(Broadcasts().back(), "wrestling_start_glove");
    // Input stays blocked for the whole lost fight, and comes back between 6.3 and 6.4 seconds.
    StepSeconds(6.3);
    EXPECT_TRUE(input->GlobalBlocked);
    StepSeconds(0.1);
    EXPECT_FALSE(input->GlobalBlocked);
    // After a loss the mirror can be used again, unlike after a win, where Usable ends as false.
    EXPECT_TRUE(mirror->Usable);
    EXPECT_FALSE(mirror->PlayerWon());
    EXPECT_FALSE(Holds("Belt"));
    // The stand-in cube has none of its outdoor step clips: said once, and the fight went on.
    EXPECT_EQ(Logs().Count(engine::LogLevel::Warning), 1u);
}

TEST_F(MirrorTest, AFightWithBookWhistleAndGloveIsWonAndEndsWithTheBeltTheCrackAndTheFallenBalloon)
{
    MakeMirror();
    SetField(mirror, "_mirrorFixed", true);
    mirror->GetGameObject()->SetActive(true);
    BecomeGirl();
    mirror->OnMouseClick();
    EXPECT_FALSE(mirror->Active) << "the girl may not fight";
    BecomeCube();
    for (EffectType t : {EffectType::Book, EffectType::WhistleBigger, EffectType::Glove})
        AddEffect(t);
    // The effects and the items are separate things: AddEffect does not put the glove or book in
    // the inventory, so they are given here to show that a win takes them away.
    Give("Glove");
    Give("Book");
    E().Step();
    mirror->OnUse();
    EXPECT_EQ(Broadcasts().back(), "wrestling_start_glove_m");
    // Long enough for the whole winning sequence, which runs past the end of a lost one.
    StepSeconds(30.0);
    EXPECT_TRUE(mirror->PlayerWon());
    EXPECT_TRUE(Holds("Belt"));
    EXPECT_FALSE(Holds("Glove"));
    EXPECT_FALSE(Holds("Book"));
    EXPECT_TRUE(mirror->Crack->ActiveSelf());
    EXPECT_FALSE(hellium->GetGameObject()->GetComponent<engine::Collider2D>()->IsEnabled());
    EXPECT_FALSE(input->GlobalBlocked);
    EXPECT_FALSE(effects->HasActiveEffects());
    EXPECT_FALSE(mirror->Usable);
}

TEST_F(MirrorTest, TheBalloonTakesOnlyTheWhistleAndTheCubesSecondUseRestartsTheEffect)
{
    MakeMirror();
    // The effect is only attached here and not started; the balloon adds it to the active ones
    // when the cube uses it.
    auto* whistle = cube->GetGameObject()->AddComponent<Effect>();
    whistle->TypeOfEffect = EffectType::WhistleBigger;
    whistle->EffectLast = 100.0f;
    hellium->EffectToAdd = whistle;
    E().Step();
    // "Whistles" differs by one letter at the end, so a test by prefix would wrongly accept it.
    hellium->OnDropObject(Item("Whistles"));
    EXPECT_FALSE(hellium->DropActive);
    hellium->OnDropObject(Item("Whistle"));
    EXPECT_TRUE(hellium->DropActive);
    // Accepting the drop only sets DropActive; the balloon is activated when the drop is reached,
    // which is called by hand here.
    hellium->OnDropReached(Item("Whistle"));
    EXPECT_TRUE(hellium->Activated());

    BecomeGirl();
    hellium->OnMouseClick();
    EXPECT_FALSE(hellium->Active);
    BecomeCube();
    // The girl's refused click has left this false, so it is set by hand for the cube.
    hellium->Active = true;
    hellium->OnUse();
    StepSeconds(1.0);
    ASSERT_TRUE(effects->HasActiveEffects());
    EXPECT_GT(whistle->EffectDuration, 0.5f);
    // The duration has passed half a second by now. The second use must set it back near zero and
    // keep a single entry in the list, not add another.
    hellium->OnUse();
    E().Step();
    EXPECT_LT(whistle->EffectDuration, 0.1f);
    EXPECT_EQ(effects->Effects.Count(), 1u);

    // Passing false raises the stored value from 0.05 to 0.1 and passing true lowers it again.
    // Each change is read after 1.1 seconds.
    hellium->SoundEnable(false);
    StepSeconds(1.1);
    EXPECT_NEAR(hellium->SoundHelper->AudioClipToRelativeDictionary.At("idle_with_whistle"), 0.1f, 1e-4f);
    hellium->SoundEnable(true);
    StepSeconds(1.1);
    EXPECT_NEAR(hellium->SoundHelper->AudioClipToRelativeDictionary.At("idle_with_whistle"), 0.05f, 1e-4f);
}

} // namespace
} // namespace location2_tests
