/*
 * Tests the altar's three fires and the ice that melts around the wolf. MakeAltar wires a held
 * altar, writes its saved fields and only then activates it, so start-up sees a restored state.
 * Build from the base fixture has to come first in each test, because it prepares the wolf and
 * helper that the altar's solution acts on. Fires are lit by dropping a torch on a pot or given as
 * saved values, and OnSingers then supplies the song.
 */
#include <gtest/gtest.h>

#include "locations/location5/Altar.h"
#include "locations/location5/FirePot.h"
#include "tests/locations/location5/PuzzleFixture.h"

namespace
{

using location5_tests::PuzzleFixture;
namespace L5 = InteractableObjects::Location5;

class AltarTest : public PuzzleFixture
{
protected:
    std::vector<location_tests::BodyKey> BodyAnimations() const override
    {
        // Each burning gesture lasts 0.3 s and raises "altar flame" at 0.1 s, the moment at which
        // the fire is lit.
        std::vector<location_tests::BodyKey> keys;
        for (const char* k : {"burn1", "burn2", "burnF_3"})
            keys.push_back(location5_tests::Key(k, {k, 0.3f, false, {{0.1f, "altar flame"}}}));
        return keys;
    }

    L5::Altar* MakeAltar(bool solved = false, std::vector<bool> fires = {})
    {
        engine::GameObject* o = Held("Altar");
        altar = o->AddComponent<L5::Altar>();
        altar->Animator = Skeleton("AltarSkeleton", {{"off", 0.3f}, {"lit", 0.3f}, {"01 light", 0.2f}, {"02 light", 0.2f},
                                                     {"03 light", 0.2f}, {"melting ice", 0.5f}});
        frozen = Skeleton("FrozenWolf", {{"unfreeze", 0.4f}});
        // A time scale of 0 holds the wolf at the start of "unfreeze", so he looks frozen until
        // the melting lets the clip run.
        frozen->GetAnimationState()->SetAnimation(0, "unfreeze", false);
        frozen->TimeScale = 0.0f;
        altar->WolfAnimator = frozen;
        // Three names to a list, one for each fire.
        for (auto* a : {&altar->OffIdle})
            *a = engine::Array<std::string>::Of({"off", "off", "off"});
        for (auto* a : {&altar->RegularIdle, &altar->ShamanIdle, &altar->SleepIdle, &altar->DiscoIdle})
            *a = engine::Array<std::string>::Of({"lit", "lit", "lit"});
        altar->OnAnimation = engine::Array<std::string>::Of({"01 light", "02 light", "03 light"});
        // Index 3 holds "disco", matching song 3, whose "disco loop" is counted in the melting
        // test.
        altar->Sounds = engine::Array<std::string>::Of({"", "", "", "disco"});
        altar->ToActivateOnSolve = wolf;
        altar->soundHelper = Sounds("AltarSounds");
        SetField(altar, "_solved", solved);
        // An empty list leaves the field as the altar created it, which differs from restoring an
        // array of the wrong length.
        if (!fires.empty())
        {
            auto saved = engine::Array<bool>::New(fires.size());
            for (size_t i = 0; i < fires.size(); ++i)
                saved[i] = fires[i];
            SetField(altar, "_fireActive", saved);
        }
        o->SetActive(true);
        Frames(1);
        return altar;
    }

    L5::Altar* altar = nullptr;
    engine::SkeletonAnimation* frozen = nullptr;
};

TEST_F(AltarTest, TheTorchLightsTheFirstTwoFiresAndIsUsedUpByTheThird)
{
    Build({true, true, true}, 0, 0, 0, false);
    MakeAltar();
    auto torch = std::make_shared<InventoryObject>();
    torch->Key = "Torch";
    player->PlayerInventory->AddObjectToInventory(torch, false);
    for (int i = 0; i < 3; ++i)
    {
        auto* pot = engine::GameObject::Create("Pot" + std::to_string(i))->AddComponent<L5::FirePot>();
        pot->Altar = altar;
        pot->Index = i;
        pot->OnDropReached(torch);
        // At 0.2 s the flame event has passed, so the fire must be lit. The further 0.3 s let the
        // gesture end before the next pot.
        Seconds(0.2);
        EXPECT_TRUE(altar->CheckFire(i));
        // The inventory holds 1, 1 and then 0 objects, so the torch goes with the third fire.
        EXPECT_EQ(player->PlayerInventory->InventoryObjects.Length(), i < 2 ? 1u : 0u) << "after fire " << i;
        Seconds(0.3);
    }
    EXPECT_FALSE(altar->Solved()) << "no song 3";
}

TEST_F(AltarTest, TheIceMeltsOnceAtSongThreeWithAllFiresAndNeverAtSongTwo)
{
    Build({true, true, true}, 0, 0, 0, false);
    MakeAltar(false, {true, true, true});
    // All fires burn already, so song 2 shows that the fires alone do not melt the ice.
    altar->OnSingers(true, 2);
    EXPECT_FALSE(altar->Solved());
    altar->OnSingers(true, 3);
    EXPECT_TRUE(altar->Solved());
    EXPECT_TRUE(helper->Appear);
    EXPECT_TRUE(wolf->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Current(altar->Animator.Get(), 3), "melting ice");
    EXPECT_TRUE(input->GlobalBlocked);
    EXPECT_EQ(Count(altar->soundHelper.Get(), "disco loop"), 3) << "each lit fire asks for the loop";
    // Input stays blocked during the melting and must be free once the frozen wolf is hidden, here
    // within one second.
    EXPECT_TRUE(Until([&] { return !frozen->GetGameObject()->ActiveSelf(); }, 1.0));
    EXPECT_FALSE(input->GlobalBlocked);
    altar->OnSingers(true, 3);
    EXPECT_EQ(Count(altar->soundHelper.Get(), "unfreeze"), 1);
}

TEST_F(AltarTest, ARestoredMeltShowsTheEndWithTheWolfFreeAndBadSavesAreMadeSafe)
{
    Build({true, true, true}, 0, 0, 0, false);
    // Two saved fires for an altar of three: the mismatch must be logged once, and ActiveFire
    // returns 0 although both saved entries were true.
    MakeAltar(true, {true, true});
    EXPECT_TRUE(helper->Appear);
    EXPECT_TRUE(wolf->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(frozen->GetGameObject()->ActiveSelf());
    engine::TrackEntry* ice = altar->Animator->GetAnimationState()->GetCurrent(3);
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->AnimationName(), "melting ice");
    // A track time at or past the duration means the ice shows its last frame instead of melting
    // again after a load.
    EXPECT_GE(ice->TrackTime(), ice->AnimationDuration());
    EXPECT_EQ(LogCount("saved _fireActive holds 2 entries"), 1);
    EXPECT_EQ(altar->ActiveFire(), 0);
}

} // namespace
