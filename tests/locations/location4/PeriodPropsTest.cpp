/*
 * Covers props whose change in one period shows in others: a tube, a stalagmite and a column,
 * along with the holders that carry such changes, a delayed crush sound and the music fade. The
 * builders create a prop, switch it off, fill in its links and saved flag, and switch it on again,
 * so a test can start from an untouched or a restored prop. Using a prop plays a clip for the
 * current form, girl or cube, shows or hides the linked objects and raises flags on two holders. A
 * holder acts on its flags only when it is next enabled.
 */
#include <gtest/gtest.h>

#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "locations/location4/Column.h"
#include "locations/location4/MusicVolume.h"
#include "locations/location4/PastTube.h"
#include "locations/location4/SaveHelperTime.h"
#include "locations/location4/Stalagmite.h"
#include "locations/location4/StoneCrushDelay.h"
#include "tests/locations/location4/Location4Fixture.h"

using engine::GameObject;
using location4::SaveHelperTime;

namespace
{

class PeriodPropsTest : public location4_tests::Location4Fixture
{
protected:
    // Gives the player's body the clips for mending and drilling.
    std::vector<location_tests::BodyKey> BodyAnimations() const override
    {
        return {Key("fixtube"), Key("drill")};
    }
    // Inactive unless `active` is passed as true, so the name describes only the default.
    static GameObject* Inactive(const std::string& name, bool active = false)
    {
        GameObject* o = GameObject::Create(name);
        o->SetActive(active);
        return o;
    }
    SaveHelperTime* Holder(const std::string& name)
    {
        auto* h = Inactive(name, true)->AddComponent<SaveHelperTime>();
        h->ToActivate = Inactive(name + "On");
        // Starts active, unlike the other two, so that switching it off can be seen.
        h->ToDeactivate = Inactive(name + "Off", true);
        h->ToActivate2 = Inactive(name + "On2");
        return h;
    }
    // A tube (restored as `fixed` when asked) with its egg, magpie and two holders.
    location4::PastTube* Tube(bool fixed)
    {
        auto* tube = AddInteractable<location4::PastTube>("PastTube", 1, 0.5f);
        // Switched off so that the saved flag is in place when the tube is enabled. That moment
        // decides between the broken and the mended look.
        tube->GetGameObject()->SetActive(false);
        tube->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        tube->Animator = Skeleton("Tube", {{"broken", 1.0f, true}, {"girl fix", 2.0f}, {"cube fix", 3.0f}});
        // `sounds` points to the helper made last. Building another tube or stone redirects it, so
        // counts must be read before that.
        tube->soundHelper = sounds = Sounds("TubeSounds");
        tube->Egg = Inactive("Egg");
        tube->Magpie = Inactive("Magpie");
        tube->SaveH1 = Holder("H1");
        tube->SaveH2 = Holder("H2");
        SetSaved(tube, "Fixed", fixed);
        tube->GetGameObject()->SetActive(true);
        Frames(1);
        return tube;
    }
    location4::Stalagmite* Stone(bool broken)
    {
        auto* st = AddInteractable<location4::Stalagmite>("Stalagmite", 1, 0.5f);
        st->GetGameObject()->SetActive(false);
        // The two drill clips have different lengths, 2 seconds for the cube and 2.5 for the girl.
        // "idle" is what an unbroken stone should show.
        st->Animator = Skeleton("Stalagmite", {{"rest", 1.0f}, {"idle", 1.0f}, {"drill_cube", 2.0f}, {"drill_girl", 2.5f}});
        st->AnimatorSt = Skeleton("Crush", {{"crush", 1.0f}});
        // Hidden at first, so finding it active later means that the crush was started.
        st->AnimatorSt->GetGameObject()->SetActive(false);
        st->soundHelper = sounds = Sounds("StoneSounds");
        st->StoneFromPresent = Inactive("StonePresent", true);
        st->StoneFromFuture = Inactive("StoneFuture", true);
        st->GoToWindow2 = Inactive("Way2");
        st->GoToWindow3 = Inactive("Way3");
        st->SaveH1 = Holder("S1");
        st->SaveH2 = Holder("S2");
        SetSaved(st, "_broken", broken);
        st->GetGameObject()->SetActive(true);
        Frames(1);
        return st;
    }
    // Needs an animation on track 0. The time of a clip that does not loop keeps counting past its
    // end, so a value at or above the clip's length means the end pose is shown.
    static float TrackTime(engine::SkeletonComponent* s)
    {
        return s->GetAnimationState()->GetCurrent(0)->TrackTime();
    }

    SoundHelperObject* sounds = nullptr;
};

TEST_F(PeriodPropsTest, MendingTheTubeBringsTheEggAndTheMagpieAndTellsThePeriodsHolders)
{
    // The form is chosen before the use, because it decides between "cube fix" and "girl fix".
    BecomeCube();
    auto* tube = Tube(false);
    int before = PlayerCheckpoints();
    tube->OnUse();
    EXPECT_TRUE(tube->Fixed);
    EXPECT_EQ(Current(tube->Animator.Get()), "cube fix");
    EXPECT_EQ(Count(sounds, "cube fix"), 1);
    EXPECT_TRUE(tube->Egg->ActiveSelf());
    EXPECT_TRUE(tube->Magpie->ActiveSelf());
    // The tube raises only the second flag, which leaves the first to other props: the stalagmite
    // raises that one on its own holders. Mixing them up would show the wrong object in the other
    // period.
    EXPECT_TRUE(tube->SaveH1->Active2);
    EXPECT_TRUE(tube->SaveH2->Active2);
    EXPECT_FALSE(tube->SaveH1->Active);
    // With the collider off, the mended tube can no longer be clicked.
    EXPECT_FALSE(tube->GetGameObject()->GetComponent<engine::BoxCollider2D>()->IsEnabled());
    EXPECT_EQ(PlayerCheckpoints(), before + 1);
}

TEST_F(PeriodPropsTest, RestoredPropsJumpToTheirEndLookWhicheverFormActed)
{
    auto* tube = Tube(true);
    EXPECT_EQ(Current(tube->Animator.Get()), "girl fix");
    // "girl fix" and "drill_cube" both last 2 seconds, so this is the end pose, reached at once
    // rather than played. The player is the girl here, yet the stalagmite shows the cube's clip: a
    // restored prop has a fixed look that does not depend on the form.
    EXPECT_GE(TrackTime(tube->Animator.Get()), 2.0f);
    EXPECT_TRUE(tube->Egg->ActiveSelf());
    EXPECT_TRUE(tube->Magpie->ActiveSelf());

    auto* st = Stone(true);
    EXPECT_EQ(Current(st->Animator.Get()), "drill_cube");
    EXPECT_GE(TrackTime(st->Animator.Get()), 2.0f);
    EXPECT_FALSE(st->StoneFromPresent->ActiveSelf());
    EXPECT_FALSE(st->StoneFromFuture->ActiveSelf());
    EXPECT_TRUE(st->GoToWindow2->ActiveSelf());
    EXPECT_TRUE(st->GoToWindow3->ActiveSelf());
    EXPECT_FALSE(st->AnimatorSt->GetGameObject()->ActiveSelf()) << "no crush after a load";
    EXPECT_TRUE(st->SaveH1->Active);
}

TEST_F(PeriodPropsTest, DrillingTheStalagmiteClearsTheOtherPeriodsStonesOnce)
{
    auto* st = Stone(false);
    EXPECT_EQ(Current(st->Animator.Get()), "idle");
    int before = PlayerCheckpoints();
    st->OnUse();
    EXPECT_TRUE(st->Broken());
    EXPECT_EQ(Current(st->Animator.Get()), "drill_girl");
    EXPECT_EQ(Count(sounds, "drill_girl"), 1);
    EXPECT_FALSE(st->StoneFromPresent->ActiveSelf());
    EXPECT_TRUE(st->GoToWindow3->ActiveSelf());
    EXPECT_TRUE(st->AnimatorSt->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(st->SaveH2->Active);
    EXPECT_EQ(PlayerCheckpoints(), before + 1);
    // A second use right away must change nothing, so the count of drill sounds stays at one.
    st->OnUse();
    EXPECT_EQ(Count(sounds, "drill_girl"), 1) << "a broken stalagmite is not drilled again";

    BecomeCube();
    // A fresh stalagmite is needed, since the first one is already broken.
    auto* st2 = Stone(false);
    // Read before the use, because drilling as the cube shifts the skeleton by -2 in z, which
    // brings it nearer to the viewer.
    float z = st2->Animator->GetTransform()->position().z;
    st2->OnUse();
    EXPECT_FLOAT_EQ(st2->Animator->GetTransform()->position().z, z - 2.0f) << "the drilling cube is drawn in front";
    EXPECT_EQ(Current(st2->Animator.Get()), "drill_cube");
}

TEST_F(PeriodPropsTest, AHolderAppliesItsFlagsAtItsNextEnableAndNeverUndoes)
{
    SaveHelperTime* h = Holder("Holder");
    h->Active = true;
    EXPECT_FALSE(h->ToActivate->ActiveSelf()) << "a flag on an active holder waits for its next enable";
    h->GetGameObject()->SetActive(false);
    // Set while the holder is off, whereas `Active` was set while it was on. Both take effect at
    // the same enable.
    h->Active2 = true;
    h->GetGameObject()->SetActive(true);
    EXPECT_TRUE(h->ToActivate->ActiveSelf());
    EXPECT_FALSE(h->ToDeactivate->ActiveSelf());
    EXPECT_TRUE(h->ToActivate2->ActiveSelf());
    // Clearing the flags and enabling again leaves the objects as they are: an enable with lowered
    // flags does nothing instead of reversing the earlier change.
    h->Active = h->Active2 = false;
    h->GetGameObject()->SetActive(false);
    h->GetGameObject()->SetActive(true);
    EXPECT_TRUE(h->ToActivate->ActiveSelf());
    EXPECT_TRUE(h->ToActivate2->ActiveSelf());
}

TEST_F(PeriodPropsTest, TheMendedColumnShowsInThePastAndThePresent)
{
    auto* column = AddInteractable<location4::Column>("Column", 1, 0.5f);
    column->Animator = Skeleton("ColumnSkeleton", {{"broken", 1.0f, true}, {"girl fix", 1.0f}});
    column->ColumnFromPast = Inactive("ColumnPast");
    column->ColumnFromPresent = Inactive("ColumnPresent");
    Frames(1);
    column->OnUse();
    // The other periods' columns wait for the mending clip, which lasts one second, so they are
    // still hidden directly after the use.
    EXPECT_FALSE(column->ColumnFromPast->ActiveSelf());
    Seconds(1.1);
    EXPECT_TRUE(column->ColumnFromPast->ActiveSelf());
    EXPECT_TRUE(column->ColumnFromPresent->ActiveSelf());
}

TEST_F(PeriodPropsTest, TheCrushSoundComesTwoSecondsLater)
{
    // Inactive while the sound helper is assigned, so the two seconds count from the activation
    // below. The checks at 1.9 and 2.1 seconds enclose the moment.
    GameObject* o = Inactive("Crush");
    auto* delay = o->AddComponent<location4::StoneCrushDelay>();
    delay->SoundHelper = sounds = Sounds("CrushSounds");
    o->SetActive(true);
    Seconds(1.9);
    EXPECT_EQ(Count(sounds, "animation"), 0);
    Seconds(0.2);
    EXPECT_EQ(Count(sounds, "animation"), 1);
}

// The track a screen asks for, and the volume each of the two tracks must end at.
struct MusicCase
{
    const char* bgMusic;
    float past;
    float present;
};

class MusicVolumeTable : public PeriodPropsTest, public testing::WithParamInterface<MusicCase>
{
};

TEST_P(MusicVolumeTable, EnablingBringsUpItsTrackAndFadesTheOthers)
{
    const MusicCase& c = GetParam();
    SoundHelperObject* music = Sounds("Music");
    // Both tracks start at full volume, above either target, so even the chosen one has to move,
    // down to 0.5.
    music->AudioClipToRelativeDictionary.Set("past", 1.0f);
    music->AudioClipToRelativeDictionary.Set("present", 1.0f);
    GameObject* o = Inactive("Screen");
    auto* volume = o->AddComponent<location4::MusicVolume>();
    volume->soundHelper = music;
    volume->BgMusic = c.bgMusic;
    Frames(1);
    o->SetActive(true);
    // The fade must be finished by now and rest exactly on its targets, since the volumes are
    // compared as equal floats.
    Seconds(0.6);
    EXPECT_FLOAT_EQ(*music->AudioClipToRelativeDictionary.Find("past"), c.past);
    EXPECT_FLOAT_EQ(*music->AudioClipToRelativeDictionary.Find("present"), c.present);
}

// "nothing" matches neither key, so both tracks fade out.
INSTANTIATE_TEST_SUITE_P(Tracks, MusicVolumeTable,
                         testing::Values(MusicCase{"past", 0.5f, 0.0f}, MusicCase{"present", 0.0f, 0.5f},
                                         MusicCase{"nothing", 0.0f, 0.0f}));

} // namespace
