/*
 * Exercises the tappable and pointer-driven creatures of one location in a simulated scene. A test
 * builds an object through the fixture, hands it a drawing with made-up clips and a sound helper,
 * lets time run so that it starts, then taps it or moves the cursor or a reference point. Results
 * are read back as the clip now playing, the count of requested sounds, log texts or public
 * fields. Clip lengths and waits belong together: a wait just longer than a clip is what ends a
 * creature's busy time, so changing one means changing the other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/input/InputController.h"
#include "core/movement/BezierSpline.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "locations/location1/Claw.h"
#include "locations/location1/ClosetEyes.h"
#include "locations/location1/DecorativeEye.h"
#include "locations/location1/EmptyBox.h"
#include "locations/location1/Flies.h"
#include "locations/location1/HiddenGrass.h"
#include "locations/location1/ManyEyedMonster.h"
#include "locations/location1/OnClickAnimations.h"
#include "locations/location1/RatW1.h"
#include "locations/location1/Raven.h"
#include "locations/location1/Snail.h"
#include "locations/location1/Spider.h"
#include "locations/location1/Suckers.h"
#include "persistence/services/AchievementsBase.h"
#include "tests/locations/location1/MachinesFixture.h"

using engine::GameObject;

namespace
{

// Adds a recorder of animation starts to the shared fixture. Current shows just the clip playing
// at the moment of asking, so tests that care about the order or number of starts listen for them
// instead.
class CreaturesTest : public MachinesFixture
{
protected:
    // The names started on track `track` of the skeleton from now on.
    std::vector<std::string>& Started(engine::SkeletonAnimation* s, int track = 0)
    {
        auto& names = _started.emplace_back();
        s->GetAnimationState()->OnStart.Add([&names, track](engine::TrackEntry* e) {
            // Starts on other tracks are dropped, so overlays do not mix into the sequence a test
            // examines.
            if (e->TrackIndex() == track)
                names.push_back(e->AnimationName());
        });
        return names;
    }

private:
    std::vector<std::vector<std::string>> _started = std::vector<std::vector<std::string>>(0);
};

// The rat alternates between two resting poses: the first accepted tap pulls it down into idle_1,
// the next pulls it up into idle_0. Only the second of these may log the unlock.
TEST_F(CreaturesTest, TheRatUnlocksItsAchievementOnlyWhenItComesBackUp)
{
    auto* rat = AddInteractable<location1::RatW1>("Rat", 1, 0.5f, true);
    rat->Animator = Skeleton(rat->GetGameObject(), {{"idle_0", 1.0f}, {"idle_1", 1.0f}, {"pull_down", 0.3f}, {"pull_up", 0.3f}});
    E().Step();
    const char* line = "Unlocking Achievement DOUBLE_CLICKED_MOUSE_L1";
    rat->OnMouseClick();
    // This tap lands during the 0.3 s pull. Had it counted, the rat would already be on its way up
    // and the check below would see pull_up.
    rat->OnMouseClick();
    EXPECT_EQ(Current(rat->Animator.Get()), "pull_down") << "busy until the pull ends";
    Seconds(0.4f);
    EXPECT_EQ(Current(rat->Animator.Get()), "idle_1");
    // The log is checked halfway on purpose: without this, an unlock on the way down would pass
    // the final check as well.
    EXPECT_FALSE(Logs().Contains(line));
    rat->OnMouseClick();
    Seconds(0.4f);
    EXPECT_EQ(Current(rat->Animator.Get()), "idle_0");
    EXPECT_TRUE(Logs().Contains(line));
}

// Two rounds of two quick taps give four taps but two accepted ones, since the second of each
// round falls inside the 0.5 s clip. The unlock is expected once per accepted tap, so it is not
// held back after the first time.
TEST_F(CreaturesTest, TheClawUnlocksItsAchievementOnEveryAcceptedTap)
{
    auto* claw = AddInteractable<location1::Claw>("Claw", 1, 0.5f);
    claw->AnimationSystem = Skeleton(claw->GetGameObject(), {{"animation", 0.5f}});
    claw->SoundHelper = Sounds("ClawSounds");
    E().Step();
    for (int i = 0; i < 2; ++i)
    {
        claw->OnMouseClick();
        claw->OnMouseClick();
        // 0.6 s outlasts the 0.5 s clip, which frees the claw for the next round.
        Seconds(0.6f);
    }
    size_t unlocks = 0;
    for (const auto& t : Logs().Texts())
        unlocks += t == "Unlocking Achievement CLICKED_ON_CLAW_L1" ? 1 : 0;
    EXPECT_EQ(unlocks, 2u);
    EXPECT_EQ(Count(claw->SoundHelper.Get(), "click"), 2);
}

// Both creatures have two actions, but number their sounds differently. Six taps, each 0.3 s apart
// and so clear of the 0.2 s clips, must all be accepted.
TEST_F(CreaturesTest, SnailClicksCountFromZeroSuckersFromOne)
{
    auto* snail = AddInteractable<location1::Snail>("Snail", 1, 0.5f);
    snail->Animator = Skeleton(snail->GetGameObject(), {{"idle", 1.0f}, {"action_1", 0.2f}, {"action_2", 0.2f}});
    snail->SoundHelper = Sounds("SnailSounds");
    auto* suckers = AddInteractable<location1::Suckers>("Suckers", 1, 0.5f);
    suckers->Animator = Skeleton(suckers->GetGameObject(), {{"idle", 1.0f}, {"action_1", 0.2f}, {"action_2", 0.2f}});
    suckers->SoundHelper = Sounds("SuckersSounds");
    E().Step();
    for (int i = 0; i < 6; ++i)
    {
        snail->OnMouseClick();
        suckers->OnMouseClick();
        Seconds(0.3f);
    }
    // Strict alternation from zero: taps 1, 3 and 5 give click0, taps 2, 4 and 6 give click1.
    EXPECT_EQ(Count(snail->SoundHelper.Get(), "click0"), 3);
    EXPECT_EQ(Count(snail->SoundHelper.Get(), "click1"), 3);
    EXPECT_EQ(Count(suckers->SoundHelper.Get(), "click0"), 0);
    // Just the sum is fixed here, so the test holds for whatever split between the two sounds the
    // suckers make.
    EXPECT_EQ(Count(suckers->SoundHelper.Get(), "click1") + Count(suckers->SoundHelper.Get(), "click2"), 6);
}

TEST_F(CreaturesTest, TheRavenAlternatesItsActionsAndIgnoresTapsWhileBlockedOrBusy)
{
    auto* raven = AddInteractable<location1::Raven>("Raven", 1, 0.5f);
    raven->Animator = Skeleton(raven->GetGameObject(), {{"idle", 1.0f}, {"idle2", 1.0f}, {"action_1", 0.2f}, {"action_2", 0.2f}});
    raven->SoundHelper = Sounds("RavenSounds");
    E().Step();
    input->Blocked = true;
    raven->OnMouseClick();
    // One sound count is enough, because click1 belongs to the action that is next in turn.
    EXPECT_EQ(Count(raven->SoundHelper.Get(), "click1"), 0);
    input->Blocked = false;
    raven->OnMouseClick();
    raven->OnMouseClick();
    // The blocked tap must not use up a turn: the first accepted one still plays action_1. The tap
    // right after it comes while the raven is busy and must not move on to action_2.
    EXPECT_EQ(Current(raven->Animator.Get()), "action_1");
    Seconds(0.3f);
    raven->OnMouseClick();
    EXPECT_EQ(Current(raven->Animator.Get()), "action_2");
    EXPECT_EQ(Count(raven->SoundHelper.Get(), "click1"), 1);
    // Four taps in all: one blocked, one busy, two accepted, hence one click1 and one click2.
    EXPECT_EQ(Count(raven->SoundHelper.Get(), "click2"), 1);
}

TEST_F(CreaturesTest, OnClickAnimationsPlaysInTurnAndGoesSilentPastItsSounds)
{
    auto* props = AddInteractable<location1::OnClickAnimations>("Mushrooms", 1, 0.5f);
    props->Animator = Skeleton(props->GetGameObject(), {{"idle", 1.0f}, {"animation1", 0.2f}, {"animation2", 0.2f}});
    props->SoundHelper = Sounds("MushroomSounds");
    props->Animations = engine::Array<std::string>::Of({"animation1", "animation2"});
    // One sound for two animations, so the second animation has an index with no sound behind it.
    props->Sounds = engine::Array<std::string>::Of({"pop"});
    props->NeedsIdle = true;
    props->IdleAnimation = "idle";
    E().Step();
    Seconds(0.4f);
    props->OnMouseClick();
    props->OnMouseClick();
    EXPECT_EQ(Current(props->Animator.Get()), "animation1");
    Seconds(0.4f);
    // With NeedsIdle set, the prop returns to IdleAnimation after the 0.2 s clip rather than
    // resting on its last frame.
    EXPECT_EQ(Current(props->Animator.Get()), "idle");
    props->OnMouseClick();
    EXPECT_EQ(Current(props->Animator.Get()), "animation2");
    EXPECT_EQ(Count(props->SoundHelper.Get(), "pop"), 1);
    // Checks the whole request list, not just "pop": the second tap must ask for no sound at all,
    // not even under another or an empty name.
    EXPECT_EQ(props->SoundHelper->Requested().size(), 1u);
}

// There is no closing clip. The box reuses "opening" with a time scale of -1, so the clip name
// alone cannot tell opening from closing.
TEST_F(CreaturesTest, TheEmptyBoxClosesByPlayingItsOpeningBackwards)
{
    auto* box = AddInteractable<location1::EmptyBox>("EmptyBox", 1, 0.5f);
    box->Animator = Skeleton(box->GetGameObject(), {{"idle", 1.0f}, {"opening", 0.9f}, {"opened", 1.0f}});
    E().Step();
    box->OnMouseClick();
    EXPECT_EQ(Current(box->Animator.Get()), "opening");
    Seconds(0.5f);
    box->OnMouseClick();
    EXPECT_EQ(Current(box->Animator.Get()), "opening") << "within 0.9 s a tap is ignored";
    // Together with the 0.5 s before, 1.0 s has passed since the first tap, which is beyond the
    // 0.9 s of opening.
    Seconds(0.5f);
    EXPECT_EQ(Current(box->Animator.Get()), "opened");
    box->OnMouseClick();
    engine::TrackEntry* closing = box->Animator->GetAnimationState()->GetCurrent(0);
    EXPECT_EQ(closing->AnimationName(), "opening");
    // This is what separates closing from a second opening.
    EXPECT_EQ(closing->TimeScale(), -1.0f);
    Seconds(0.85f);
    // Idle is expected 0.85 s after the tap, a little earlier than the full 0.9 s of the clip.
    EXPECT_EQ(Current(box->Animator.Get()), "idle");
}

TEST_F(CreaturesTest, TheSwarmGlowsToWhiteAndBackOneGlowAtATime)
{
    auto* flies = AddInteractable<location1::Flies>("Flies", 1, 0.5f);
    flies->Renderer = flies->GetGameObject()->AddComponent<engine::SpriteRenderer>();
    // A grey start colour leaves room to rise to white and gives a value to compare with when the
    // glow has faded.
    flies->Renderer->SetColor({0.7f, 0.7f, 0.7f, 1.0f});
    E().Step();
    flies->OnMouseClick();
    Seconds(0.6f);
    // The second tap arrives in the middle of the glow. A second glow stacked on the first would
    // push the red channel past white, which the upper bound on the peak catches.
    flies->OnMouseClick();
    EXPECT_TRUE(flies->Glowing());
    // The peak is gathered step by step, because the brightest moment may fall between two coarser
    // waits.
    float peak = 0.0f;
    for (int i = 0; i < 60; ++i)
    {
        E().Step();
        peak = std::max(peak, flies->Renderer->color().r);
    }
    EXPECT_GE(peak, 1.0f);
    EXPECT_LT(peak, 1.01f) << "one glow: the second tap started none";
    Seconds(0.7f);
    EXPECT_FALSE(flies->Glowing());
    EXPECT_NEAR(flies->Renderer->color().r, 0.7f, 0.01f) << "back to its own grey";
}

// The pointer has the same x as the spider, so neither side is farther from it; the tie is settled
// to the right, towards larger curve parameters.
TEST_F(CreaturesTest, TheSpiderFleesRightFromAPointerLevelWithIt)
{
    auto* curve = GameObject::Create("Curve")->AddComponent<BezierSpline>();
    // At parameter 0.5 this cubic gives x = (0 + 3*1 + 3*3 + 4) / 8 = 2, the position expected
    // after the first step. All points share y = 5, so the spider moves along x alone.
    curve->points = engine::Array<engine::Vector3>::Of({{0, 5, 0}, {1, 5, 0}, {3, 5, 0}, {4, 5, 0}});
    curve->modes = engine::Array<BezierControlPointMode>::New(2);
    auto* spiderObject = GameObject::Create("Spider");
    auto* spider = spiderObject->AddComponent<location1::Spider>();
    spider->ConnectedToSpline = curve;
    spider->Animator = Skeleton(GameObject::Create("SpiderDrawing"), {{"idle", 1.0f}, {"idle2", 1.0f}, {"run", 0.5f}});
    spider->SoundHelper = Sounds("SpiderSounds");
    E().Step();
    EXPECT_FLOAT_EQ(spiderObject->GetTransform()->position().x, 2.0f);
    input->CurrentCursorPosition = {2.0f, 5.5f};
    Frames(2);
    EXPECT_EQ(spider->CurrentStateID(), StateID::PlayerMove);
    EXPECT_GT(spider->CurrentI, 0.5f);
    // Running right mirrors the drawing by a negative x scale.
    EXPECT_EQ(spiderObject->GetTransform()->localScale().x, -1.0f);
    EXPECT_FALSE(spider->Idle);
    // Either reaction may be chosen, so the two counts are added: one loop in total, though two
    // frames have run.
    EXPECT_EQ(Count(spider->SoundHelper.Get(), "reaction1 loop") + Count(spider->SoundHelper.Get(), "reaction2 loop"), 1);

    // Far away: it walks back to the middle and idles.
    input->CurrentCursorPosition = {20.0f, 5.0f};
    Seconds(2.0f);
    EXPECT_EQ(spider->CurrentStateID(), StateID::PlayerIdle);
    EXPECT_NEAR(spider->CurrentI, 0.5f, 0.05f);
    EXPECT_TRUE(spider->Idle);
}

TEST_F(CreaturesTest, TheSpidersParameterIsNotClampedAtTheEndOfItsCurve)
{
    auto* curve = GameObject::Create("Curve")->AddComponent<BezierSpline>();
    curve->points = engine::Array<engine::Vector3>::Of({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    curve->modes = engine::Array<BezierControlPointMode>::New(2);
    auto* spider = GameObject::Create("Spider")->AddComponent<location1::Spider>();
    spider->ConnectedToSpline = curve;
    // Starts almost at the end: at 0.99 the curve gives x of about 3.97, just right of the pointer
    // at 3.9, so the spider flees towards the end and not back along the curve.
    spider->CurrentI = 0.99f;
    spider->RunSpeed = 2.0f;
    E().Step();
    input->CurrentCursorPosition = {3.9f, 0.0f};
    Seconds(0.5f);
    // The parameter may overshoot 1 by a small amount but must then stop growing. Code that reads
    // CurrentI cannot assume a range of 0 to 1.
    EXPECT_GT(spider->CurrentI, 1.0f);
    EXPECT_LT(spider->CurrentI, 1.04f);
    EXPECT_TRUE(spider->Idle) << "cornered, it stands idling";
    // The position stays on the last point, x = 4, even though the parameter is past 1.
    EXPECT_FLOAT_EQ(spider->GetTransform()->position().x, 4.0f);
}

TEST_F(CreaturesTest, TheCentreEyeOfAWaveNeverBlinksWithAWidthOfAtLeastATenth)
{
    auto* monster = AddInteractable<location1::ManyEyedMonster>("Monster", 1, 0.5f);
    // Kept inactive while its eyes and settings are filled in, so that it does not begin with half
    // of them.
    monster->GetGameObject()->SetActive(false);
    engine::Array<engine::Handle<engine::Transform>> list = engine::Array<engine::Handle<engine::Transform>>::New(3);
    for (size_t i = 0; i < 3; ++i)
    {
        auto* eye = GameObject::Create("Eye" + std::to_string(i));
        eye->GetTransform()->SetLocalPosition({static_cast<float>(i), 0, 0});
        list[i] = eye->GetTransform();
    }
    monster->EyesTransfroms = list;
    monster->Animations = engine::Array<std::string>::Of({"blink0", "blink1", "blink2"});
    monster->BlinkWide = 0.1f;
    monster->SpreadSpeed = 3.0f;
    // At speed 3 a radius of 3 is reached in 1 s, and the wait of 1.05 s below covers one wave.
    // The eyes are at most 2 apart, so the wave reaches them all from whichever one it starts.
    monster->MaxRad = 3.0f;
    monster->SoundHelper = Sounds("MonsterSounds");
    monster->AnimatorMonster = Skeleton(GameObject::Create("MonsterDrawing"),
                                        {{"idle", 1.0f}, {"blink0", 0.1f}, {"blink1", 0.1f}, {"blink2", 0.1f}});
    std::vector<std::pair<int, std::string>> blinks;
    monster->AnimatorMonster->GetAnimationState()->OnStart.Add([&](engine::TrackEntry* e) {
        // Eye n blinks on track n + 3. Lower tracks, such as the one for idle, are filtered out
        // and the offset is taken off again to get the eye's index.
        if (e->TrackIndex() >= 3)
            blinks.emplace_back(e->TrackIndex() - 3, e->AnimationName());
    });
    // Seeded before activation, so that the random choices of the wave are the same on every run.
    engine::Random::InitState(7);
    monster->GetGameObject()->SetActive(true);
    Seconds(1.05f);
    ASSERT_EQ(Count(monster->SoundHelper.Get(), "blink"), 1) << "one wave has ended";
    // The count is the same for any centre: three eyes less one.
    EXPECT_EQ(blinks.size(), 2u) << "every eye but the centre blinks once";
    for (const auto& [eye, name] : blinks)
        EXPECT_EQ(name, "blink" + std::to_string(eye)) << "each eye on its own track";
}

// Walks one point through the distance of 1: exactly on it, inside at 0.9, back on it, and outside
// at 3. Being exactly on it changes neither state, so the flag keeps its last value there.
TEST_F(CreaturesTest, TheGrassCreatureHidesInsideTheDistanceAndIgnoresItExactly)
{
    auto* grassObject = GameObject::Create("Grass");
    auto* grass = grassObject->AddComponent<location1::HiddenGrass>();
    auto* from = GameObject::Create("From");
    from->GetTransform()->SetPosition({1.0f, 0, 0});
    grass->AnimationDistances = engine::Array<float>::Of({1.0f});
    grass->CountFrom = engine::Array<engine::Handle<engine::Transform>>::Of({from->GetTransform()});
    grass->Hidden = engine::Array<bool>::New(1);
    grass->Animations = engine::Array<std::string>::Of({"hide"});
    grass->Sounds = engine::Array<std::string>::Of({"duck"});
    grass->SoundHelper = Sounds("GrassSounds");
    grass->Animator = Skeleton(GameObject::Create("GrassDrawing"), {{"idle", 1.0f}, {"hide", 0.4f}});
    E().Step();
    // The player stands at x 0: exactly at the distance.
    Frames(5);
    EXPECT_FALSE(grass->Hidden[0]);
    from->GetTransform()->SetPosition({0.9f, 0, 0});
    Frames(5);
    EXPECT_TRUE(grass->Hidden[0]);
    EXPECT_EQ(Count(grass->SoundHelper.Get(), "duck"), 1);
    // The creature hides on track 1, which leaves track 0 free for its idle.
    EXPECT_EQ(Current(grass->Animator.Get(), 1), "hide");
    from->GetTransform()->SetPosition({1.0f, 0, 0});
    Frames(5);
    EXPECT_TRUE(grass->Hidden[0]) << "at exactly the distance nothing changes";
    from->GetTransform()->SetPosition({3.0f, 0, 0});
    Frames(5);
    EXPECT_FALSE(grass->Hidden[0]);
    EXPECT_EQ(Count(grass->SoundHelper.Get(), "show"), 1);
    Seconds(0.5f);
    // An empty name means that nothing plays on the track: 0.5 s after the reveal the 0.4 s clip
    // is gone and the track has been cleared.
    EXPECT_EQ(Current(grass->Animator.Get(), 1), "");

    // The point is back at the player's x, which would hide the creature by distance alone.
    // Raising the grass to y = 1 exceeds the border of 0.5, and that must win.
    grass->yBorder = 0.5f;
    grassObject->GetTransform()->SetPosition({0, 1, 0});
    from->GetTransform()->SetPosition({0.0f, 0, 0});
    Frames(5);
    EXPECT_FALSE(grass->Hidden[0]) << "too far below the grass";
}

TEST_F(CreaturesTest, AGrassCreatureRestoredHiddenOnlyClearsItsFlagOnReveal)
{
    auto* grass = GameObject::Create("Grass")->AddComponent<location1::HiddenGrass>();
    auto* from = GameObject::Create("From");
    from->GetTransform()->SetPosition({5.0f, 0, 0});
    grass->AnimationDistances = engine::Array<float>::Of({1.0f});
    grass->CountFrom = engine::Array<engine::Handle<engine::Transform>>::Of({from->GetTransform()});
    // Begins with the flag already set, as after a restore, without this run ever having played
    // the hiding clip. The point is 5 away, well outside the distance, so a reveal is due at once.
    grass->Hidden = engine::Array<bool>::Of({true});
    grass->Animations = engine::Array<std::string>::Of({"hide"});
    grass->Animator = Skeleton(GameObject::Create("GrassDrawing"), {{"idle", 1.0f}, {"hide", 0.4f}});
    Frames(5);
    EXPECT_FALSE(grass->Hidden[0]);
}

TEST_F(CreaturesTest, DecorativeEyesNeverRepeatAnIdleMoreThanTwiceInARow)
{
    auto* eyes = GameObject::Create("Eyes")->AddComponent<location1::DecorativeEye>();
    auto* a = Skeleton("EyeA", {{"idle_1", 0.2f}, {"idle_2", 0.2f}});
    auto* b = Skeleton("EyeB", {{"idle_1", 0.2f}, {"idle_2", 0.2f}});
    eyes->Animators = engine::Array<engine::Handle<engine::SkeletonAnimation>>::Of({a, b});
    std::vector<std::string>& played = Started(a);
    E().Step();
    Seconds(20.0f);
    // Guards the loop below from passing on a nearly empty list. Clips of 0.2 s leave room for
    // about 100 starts in 20 s.
    ASSERT_GT(played.size(), 50u);
    int run = 1;
    for (size_t i = 1; i < played.size(); ++i)
    {
        // Length of the current streak: idle_1, idle_1, idle_2 gives 1, 2, 1. A third equal name
        // in a row would make it 3 and fail.
        run = played[i] == played[i - 1] ? run + 1 : 1;
        EXPECT_LE(run, 2) << i;
    }
    EXPECT_EQ(Current(a), Current(b)) << "the group idles in step";
}

TEST_F(CreaturesTest, ATapOnTheClosetEyesBlinksWithoutTouchingTheSchedule)
{
    auto* eyes = GameObject::Create("Closet")->AddComponent<location1::ClosetEyes>();
    eyes->Animator = Skeleton("ClosetDrawing", {{"eye_blink", 0.2f}});
    std::vector<std::string>& blinks = Started(eyes->Animator.Get());
    E().Step();
    Seconds(1.0f);
    // Counted just before the tap, since scheduled blinks may already have happened in the first
    // second.
    size_t before = blinks.size();
    eyes->GetGameObject()->SendMessage("OnMouseClick");
    EXPECT_EQ(blinks.size(), before + 1);
    // 1.0 s and 2.1 s make 3.1 s since the start, so a schedule left alone by the tap must have
    // produced its blink by now.
    Seconds(2.1f);
    EXPECT_GE(blinks.size(), before + 2) << "the scheduled blink comes within 3 s of the start";
}

} // namespace
