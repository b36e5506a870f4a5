/*
 * Sends the player through a pair of linked portals and follows the result over time. The cube
 * only puts his head through and stays where he is, while the girl is moved to the vertex, edge
 * and position stored on the portal she enters. Her body clip drives the entry through its events,
 * and the partner's exit clip starts only after she has been moved. SetUp gives exit data to the
 * first portal alone, so tests enter there.
 */
#include <gtest/gtest.h>

#include "core/movement/Vertice.h"
#include "engine/object/Transform.h"
#include "locations/location4/Portal.h"
#include "tests/locations/location4/Location4Fixture.h"

using engine::GameObject;
using location4::Portal;

namespace
{

class PortalTest : public location4_tests::Location4Fixture
{
protected:
    std::vector<location_tests::BodyKey> BodyAnimations() const override
    {
        // Two events in one clip both name the portal, at 0.3 and 0.6 seconds, so a test can tell
        // whether the second one starts the portal again.
        return {{"portal_in", {"portal_in", 1.0f, false, {{0.3f, "portal_in_go"}, {0.6f, "portal again"}}}},
                Key("portal_out"),
                Key("portal")};
    }
    Portal* MakePortal(const std::string& name)
    {
        auto* p = AddInteractable<Portal>(name, 0, 0.5f);
        p->GetGameObject()->SetActive(false);
        // Both skeletons get the same clips, so a check can tell which of the two was asked to
        // play one.
        const std::vector<location4_tests::Anim> anims = {
            {"idle", 2.0f, true}, {"in", 1.0f}, {"out", 1.0f}, {"cube_in", 1.0f}, {"cube_out", 1.0f}};
        p->CurrentAnimator = Skeleton(name + "Skeleton", anims);
        p->EffectsAnimator = Skeleton(name + "Effects", anims);
        p->CubeheadAnimator = Skeleton(name + "Head", {{"peeking_out_of_the_portal", 1.0f}});
        // The head is hidden until the cube uses the partner portal.
        p->CubeheadAnimator->GetGameObject()->SetActive(false);
        p->soundHelper = Sounds(name + "Sounds");
        p->Idle = "idle";
        p->PortalIn = "in";
        p->PortalOut = "out";
        p->CubeInAnimation = "cube_in";
        p->CubeOutAnimation = "cube_out";
        p->InAnimation = "portal_in";
        p->OutAnimation = "portal_out";
        p->GetGameObject()->SetActive(true);
        return p;
    }
    void SetUp() override
    {
        Location4Fixture::SetUp();
        a = MakePortal("PortalA");
        b = MakePortal("PortalB");
        // Linked both ways, and only possible once both portals exist.
        a->NextPortal = b;
        b->NextPortal = a;
        // She comes out at vertex 2, on edge 1 near its end.
        a->MapToSet = map;
        a->EdgeToSet = map->EdgeAt(1);
        a->EdgeTToSet = 0.9f;
        a->VerticeToSet = map->VerticeAt(2);
        // A tilt that differs from the player's own, so that taking over the vertex's rotation can
        // be seen.
        map->VerticeAt(2)->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, 12.0f});
        Frames(1);
    }

    Portal* a = nullptr;
    Portal* b = nullptr;
};

TEST_F(PortalTest, TheCubeStaysWhileHisHeadPeeksOutOfThePartner)
{
    BecomeCube();
    engine::Vector3 before = player->Transform->position();
    int edge = map->CurrentPlayerEdge;
    a->OnUse();
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerMiniCutscene);
    EXPECT_EQ(Current(a->CurrentAnimator.Get()), "cube_in");
    // The partner answers on its effects skeleton, while its main one is expected to be idle
    // below.
    EXPECT_EQ(Current(b->EffectsAnimator.Get()), "cube_out");
    EXPECT_TRUE(b->CubeheadAnimator->GetGameObject()->ActiveSelf());
    // The peeking clip lasts one second, after which the head is hidden again.
    Seconds(1.1);
    EXPECT_FALSE(b->CubeheadAnimator->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Current(b->CurrentAnimator.Get()), "idle");
    // Waits well past all the clips, so a late move of the player would still be caught.
    Seconds(5.0);
    EXPECT_EQ(player->Transform->position().x, before.x);
    EXPECT_EQ(map->CurrentPlayerEdge, edge);
}

class PortalTurnTable : public PortalTest, public testing::WithParamInterface<bool>
{
};

TEST_P(PortalTurnTable, TheGirlComesOutOfThePartnerAtItsVertex)
{
    a->Turn = GetParam();
    // Only the sign matters: it tells which way she faced before entering.
    float scale = player->Transform->localScale().x;
    a->OnUse();
    Seconds(0.45);
    EXPECT_EQ(Current(a->CurrentAnimator.Get()), "in");
    Seconds(0.3);
    // Only the first event naming the portal acts: "in" started at 0.3 s, not again at 0.6 s.
    EXPECT_NEAR(a->CurrentAnimator->GetAnimationState()->GetCurrent(0)->TrackTime(), 0.45f, 0.05f);
    // Now at 1.1 seconds, just past the one-second entry clip, so she has been moved. The partner
    // plays "out" only by 2.1 seconds, and she is idle again by 3.15.
    Seconds(0.35);
    EXPECT_EQ(map->CurrentPlayerEdge, 1);
    EXPECT_FLOAT_EQ(map->PlayerCurrentT, 0.9f);
    EXPECT_EQ(map->CurrentPlayerVertice, 2);
    EXPECT_FLOAT_EQ(player->Transform->position().x, map->VerticeAt(2)->GetTransform()->position().x);
    // With Turn the sign of the scale must flip, without it the sign must stay. The comparison
    // works for either starting direction.
    EXPECT_EQ(player->Transform->localScale().x < 0.0f, GetParam() ? scale > 0.0f : scale < 0.0f);
    float z = player->Transform->localEulerAngles().z;
    // Only a turning portal passes on the vertex's tilt of 12 degrees; otherwise she stays
    // upright.
    EXPECT_NEAR(z, GetParam() ? 12.0f : 0.0f, 1e-3f);
    EXPECT_NE(Current(b->CurrentAnimator.Get()), "out");
    Seconds(1.0);
    EXPECT_EQ(Current(b->CurrentAnimator.Get()), "out");
    EXPECT_EQ(Playing(girl), "portal_out");
    Seconds(1.05);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);
}

INSTANTIATE_TEST_SUITE_P(Facing, PortalTurnTable, testing::Values(false, true));

} // namespace
