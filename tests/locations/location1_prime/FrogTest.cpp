#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/movement/BezierSpline.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/Slot.h"
#include "locations/location1_prime/Flower.h"
#include "locations/location1_prime/Frog.h"
#include "locations/location1_prime/LotusLeaf.h"
#include "locations/location1_prime/NewFly.h"
#include "tests/locations/location1_prime/PrimeFixture.h"

namespace prime_tests
{
namespace
{

class FrogTest : public PrimeFixture
{
protected:
    // A skeleton with the flower's five petal slots.
    engine::SkeletonAnimation* PetalSkeleton(engine::GameObject* on, const std::vector<StandInAnimation>& anims)
    {
        nlohmann::json doc = location_tests::StandInJson(anims);
        doc["bones"] = nlohmann::json::array({{{"name", "root"}}});
        doc["slots"] = nlohmann::json::array();
        for (int i = 1; i <= 5; ++i)
            doc["slots"].push_back({{"name", "petal" + std::to_string(i)}, {"bone", "root"}});
        auto* s = on->AddComponent<engine::SkeletonAnimation>();
        s->DataAsset = engine::SkeletonDataAsset::FromData(engine::SkeletonJson::Read(doc, on->Name(), on->Name() + ".json"));
        s->AnimationName = anims.front().name;
        s->Loop = true;
        s->Initialize(true);
        return s;
    }

    void MakePond(int leafsLeft, std::vector<bool> taken = {})
    {
        engine::GameObject* f = engine::GameObject::Create("Flower");
        f->SetActive(false);
        flower = f->AddComponent<Location1_::Flower>();
        flower->Animator = PetalSkeleton(f, {A("01 - flower_closed", 1.0f, true), A("02 - flower_opening", 0.5f),
                                             A("03 - flower_open_idle_all", 1.0f, true), A("08 - flower_open_no_leafs", 0.3f),
                                             A("09 - flower_open_idle_no_leafs", 1.0f, true),
                                             A("11 - little leafs after big", 0.3f)});
        flower->SeedsCollider = engine::GameObject::Create("Seeds")->AddComponent<engine::BoxCollider2D>();
        flower->SeedsCollider->SetEnabled(false);
        Put<int>(flower, "Flower", "_leafsCount", leafsLeft);
        if (!taken.empty())
        {
            engine::Array<bool> t = engine::Array<bool>::New(5);
            for (size_t i = 0; i < 5; ++i)
                t[i] = taken[i];
            Put<engine::Array<bool>>(flower, "Flower", "_leafsTaken", t);
        }
        frog = AddInteractable<Location1_::Frog>("Frog", 1, 0.5f);
        frog->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        std::vector<StandInAnimation> anims = {A("01 - idle_beginning", 1.0f, true), A("02 - jump", 0.5f),
                                               A("03 - watching_the_fly", 1.0f, true), A("06 - going_sleep", 0.5f),
                                               A("06 - sleep", 1.0f, true)};
        for (int i = 1; i <= 5; ++i)
            anims.push_back(A("04 - eating_leaf_" + std::to_string(i), 0.4f));
        for (const char* snap : {"05 - try_to_catch", "05 - try_to_catch2", "05 - try_to_catch3"})
            anims.push_back(A(snap, 0.4f));
        frog->Animator = Skel(frog->GetGameObject(), anims);
        frog->SoundHelper = Sounds("FrogSounds");
        frog->Flower = flower;
        flower->Leafs = engine::Array<engine::Handle<Location1_::LotusLeaf>>::New(5);
        for (int i = 0; i < 5; ++i)
        {
            auto* leaf = engine::GameObject::Create("LotusLeaf")->AddComponent<Location1_::LotusLeaf>();
            leaf->index = i + 1;
            leaf->Frog = frog;
            leaf->AnimationName = "04 - eating_leaf_" + std::to_string(i + 1);
            flower->Leafs[static_cast<size_t>(i)] = leaf;
        }
        f->SetActive(true);
    }

    float PetalAlpha(int n) { return flower->Animator->GetSkeleton()->FindSlot("petal" + std::to_string(n))->color.a; }

    Location1_::NewFly* MakeFly(int hops, std::vector<bool> waits)
    {
        engine::GameObject* o = engine::GameObject::Create("Fly");
        o->SetActive(false);
        fly = o->AddComponent<Location1_::NewFly>();
        fly->Collider = o->AddComponent<engine::BoxCollider2D>();
        fly->Splines = engine::Array<engine::Handle<BezierSpline>>::New(static_cast<size_t>(hops));
        fly->Direction = engine::Array<bool>::New(static_cast<size_t>(hops));
        fly->EnableClick = engine::Array<bool>::New(static_cast<size_t>(hops));
        for (int i = 0; i < hops; ++i)
        {
            auto* curve = engine::GameObject::Create("Hop" + std::to_string(i))->AddComponent<BezierSpline>();
            curve->points = engine::Array<engine::Vector3>::Of(
                {engine::Vector3(float(i), 0, 0), engine::Vector3(float(i), 1, 0), engine::Vector3(float(i + 1), 1, 0),
                 engine::Vector3(float(i + 1), 0, 0)});
            fly->Splines[static_cast<size_t>(i)] = curve;
            fly->Direction[static_cast<size_t>(i)] = true;
            fly->EnableClick[static_cast<size_t>(i)] = static_cast<size_t>(i) < waits.size() && waits[static_cast<size_t>(i)];
        }
        fly->Leafs = flower ? flower->Leafs : engine::Array<engine::Handle<Location1_::LotusLeaf>>();
        frog->Fly = fly;
        o->SetActive(true);
        return fly;
    }

    Location1_::Flower* flower = nullptr;
    Location1_::Frog* frog = nullptr;
    Location1_::NewFly* fly = nullptr;
};

TEST_F(FrogTest, TheFirstSnapComesThreeToSevenSecondsAfterTheJumpAndTwoToSevenAfterALoad)
{
    MakePond(5);
    MakeFly(2, {true, false});
    frog->Active = true;
    Frames(2);
    frog->OnMouseClick();
    EXPECT_GE(frog->Delay(), 3.0f);
    EXPECT_LT(frog->Delay(), 7.0f);
    Seconds(1.3);
    EXPECT_EQ(Now(flower->Animator.Get()), "02 - flower_opening");

    MakePond(5);
    MakeFly(2, {true, false});
    Put<bool>(frog, "Frog", "_clicked", true);
    Frames(2);
    EXPECT_GE(frog->Delay(), 2.0f - 0.05f);
    EXPECT_LT(frog->Delay(), 7.0f);
    EXPECT_EQ(Now(frog->Animator.Get()), "03 - watching_the_fly");
}

TEST_F(FrogTest, EachLeafTakesItsOwnPetalAlsoAfterALoad)
{
    MakePond(3, {true, false, true, false, false});
    Put<bool>(frog, "Frog", "_clicked", true);
    MakeFly(1, {true});
    Frames(2);
    EXPECT_FALSE(flower->Leafs[0]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(flower->Leafs[2]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(PetalAlpha(3), 0.0f) << "leaf 1";
    EXPECT_EQ(PetalAlpha(2), 0.0f) << "leaf 3";
    for (int petal : {1, 4, 5})
        EXPECT_EQ(PetalAlpha(petal), 1.0f) << petal;
    flower->Leafs[1]->OnInteract();
    Seconds(0.35);
    EXPECT_EQ(PetalAlpha(1), 0.0f) << "leaf 2";
    EXPECT_EQ(Now(frog->Animator.Get()), "04 - eating_leaf_2");
}

TEST_F(FrogTest, TheLastLeafPutsTheFrogToSleepWithABurpHalfASecondLater)
{
    MakePond(1, {true, true, true, true, false});
    Put<bool>(frog, "Frog", "_clicked", true);
    MakeFly(1, {true});
    Frames(2);
    flower->Leafs[4]->OnInteract();
    Seconds(0.45);
    EXPECT_EQ(Now(frog->Animator.Get()), "06 - going_sleep");
    EXPECT_TRUE(frog->Sleeping());
    EXPECT_EQ(Count(frog->SoundHelper.Get(), "burping"), 0);
    Seconds(0.5);
    EXPECT_EQ(Count(frog->SoundHelper.Get(), "burping"), 1);
    EXPECT_TRUE(flower->SeedsCollider->IsEnabled());
    Seconds(0.2);
    EXPECT_EQ(Now(frog->Animator.Get()), "06 - sleep");
    Seconds(8.0);
    EXPECT_EQ(Count(frog->SoundHelper.Get(), "missed"), 0) << "no snapping in its sleep";
}

struct LoadCase
{
    const char* name;
    int step;
    bool waitsBefore;
    bool waiting;
};

class FlyLoadTest : public FrogTest, public ::testing::WithParamInterface<LoadCase>
{
};

TEST_P(FlyLoadTest, ARestoredFlyWaitsOnlyWhereItsLastHopEndedWithAWait)
{
    const LoadCase& p = GetParam();
    MakePond(5);
    Put<bool>(frog, "Frog", "_clicked", true);
    MakeFly(3, {p.waitsBefore, p.waitsBefore, false});
    Put<int>(fly, "NewFly", "_currentStep", p.step);
    Frames(2);
    EXPECT_EQ(fly->Waiting(), p.waiting);
    if (p.step > 0 && p.step < 3)
    {
        EXPECT_NEAR(fly->GetTransform()->position().x, float(p.step), 0.1f) << "at the start of its next hop";
    }
}

INSTANTIATE_TEST_SUITE_P(Prime, FlyLoadTest,
                         ::testing::Values(LoadCase{"FirstHop", 0, true, false}, LoadCase{"AfterAWait", 1, true, true},
                                           LoadCase{"AfterALeaf", 2, false, false}),
                         [](const ::testing::TestParamInfo<LoadCase>& i) { return std::string(i.param.name); });

TEST_F(FrogTest, ASavedHopPastTheCurvesLeavesTheFlyWithOneLine)
{
    MakePond(5);
    Put<bool>(frog, "Frog", "_clicked", true);
    MakeFly(2, {true, false});
    Put<int>(fly, "NewFly", "_currentStep", 7);
    Frames(2);
    EXPECT_TRUE(Logs().Contains("Location1_.NewFly: no hop 7 in the fly's curves; it stays"));
    EXPECT_EQ(Logs().Count(engine::LogLevel::Warning), 1u);
}

} // namespace
} // namespace prime_tests
