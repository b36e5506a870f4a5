/*
 * Start branches on the saved Play flag: while it is true the intro runs, and once it is false the
 * scene goes straight to its resting state. The intro is one long timed routine plus completion
 * callbacks from the girl and the first totem. The girl's callback starts the hand-over, which
 * places the player, clears Play and lifts the global input block; the timed routine starts it
 * instead if the girl is late. StartOutro begins a separate chain of bubble, fade and scene load.
 */
#include "locations/location1_prime/Cutscene.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/cutscenes/FadeInOut.h"
#include "frontend/cutscenes/IntroAutosave.h"
#include "locations/location1_prime/Calls.h"
#include "locations/location1_prime/Snail.h"
#include "locations/location1_prime/Spine.h"
#include "locations/location1_prime/Totem.h"
#include "persistence/loading/LoadManager.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(Cutscene, "Location1_.Cutscene")
{
    // Before the player's start: its first checkpoint then holds the intro's off-screen position.
    builder.ExecutionOrder(-1);
    builder.Field("Mechanism2", &Cutscene::Mechanism2).DontSave();
    builder.Field("Totem1", &Cutscene::Totem1).DontSave();
    builder.Field("Totem2", &Cutscene::Totem2).DontSave();
    builder.Field("EvilGuy", &Cutscene::EvilGuy).DontSave();
    builder.Field("Girl", &Cutscene::Girl).DontSave();
    builder.Field("Snail", &Cutscene::Snail).DontSave();
    builder.Field("Player", &Cutscene::Player).DontSave();
    builder.Field("Bubble2GO", &Cutscene::Bubble2GO).DontSave();
    builder.Field("BubbleGO", &Cutscene::BubbleGO).DontSave();
    builder.Field("OutroBubble", &Cutscene::OutroBubble).DontSave();
    builder.Field("Totem", &Cutscene::Totem).DontSave();
    builder.Field("InitPos", &Cutscene::InitPos).DontSave();
    builder.Field("SoundHelper", &Cutscene::SoundHelper).DontSave();
    // The one field here not marked DontSave. It turns false in playerTransitionDelay, so a load
    // from before that point plays the intro again.
    builder.Field("Play", &Cutscene::Play);
    builder.Method("StartOutro", &Cutscene::StartOutro);
}

namespace
{

void Activate(engine::GameObject* o)
{
    if (o)
        o->SetActive(true);
}

void Deactivate(engine::SkeletonAnimation* s)
{
    if (s)
        s->GetGameObject()->SetActive(false);
}

} // namespace

// Runs before Start moves the player, so the offset has a fixed origin: a scene x of 10 gives -40
// on each start, never -90.
void Cutscene::Awake()
{
    if (engine::Transform* p = Player.Get())
        _playerScenePosition = p->position();
}

void Cutscene::Start()
{
    if (!Play)
    {
        RestingPoses();
        return;
    }
    // Off-screen for the intro, placed from where the scene put the player rather than moved: a load
    // of the arrival autosave runs this again over the saved, already moved position.
    if (engine::Transform* p = Player.Get())
        p->SetPosition(_playerScenePosition - engine::Vector3(50.0f, 0.0f, 0.0f));
    StartRoutine(IntroAutosave::Run());
    StartRoutine("bubbleDelay", bubbleDelay());
}

// Holds the mechanism and both totems at the end of their intro clip. All three are moved to the
// mechanism's duration, so without a mechanism track the totems are set to time 0.
void Cutscene::RestingPoses()
{
    engine::TrackEntry* mechanism = spine::Set(Mechanism2.Get(), 0, "intro cutscene", false);
    const float end = mechanism ? mechanism->AnimationDuration() : 0.0f;
    if (mechanism)
        mechanism->SetTrackTime(end);
    for (engine::SkeletonAnimation* totem : {Totem1.Get(), Totem2.Get()})
        if (engine::TrackEntry* e = spine::Set(totem, 0, "intro cutscene", false))
            e->SetTrackTime(end);
    Deactivate(EvilGuy.Get());
    Deactivate(Girl.Get());
    if (Location1_::Snail* s = Snail.Get())
        s->InitSnail();
    // The same call OnTotemComplete makes after a live intro, so both paths end in the same loop.
    if (Location1_::Totem* t = Totem.Get())
        t->PlayLoop();
}

// The intro's timeline. Its waits add up to about 29.66 seconds (1.0 + 16.29075 + 7.06692 + 0.8 +
// 3.5 + 1.0), and they run independently of the animations, so changing one wait shifts every
// later step against the picture and sound.
engine::Routine Cutscene::bubbleDelay()
{
    calls::SetGlobalBlocked(true);
    // five and names are parallel: entry i of one belongs to entry i of the other, and the loop
    // bound of 5 must follow both.
    engine::SkeletonAnimation* five[] = {Mechanism2.Get(), Totem1.Get(), Totem2.Get(), EvilGuy.Get(), Girl.Get()};
    const char* names[] = {"intro cutscene", "intro cutscene", "intro cutscene", "Location 1' - intro",
                           "Location01'_cutscene_intro(fixed_root_test)"};
    for (int i = 0; i < 5; ++i)
    {
        spine::Set(five[i], 0, names[i], false);
        // Each clip is set but frozen, so all five skeletons wait out the first second and are
        // then released together.
        spine::TimeScale(five[i], 0.0f);
    }
    co_await engine::WaitForSeconds{1.0};

    for (engine::SkeletonAnimation* s : five)
        spine::TimeScale(s, 1.0f);
    calls::Sound(SoundHelper.Get(), "cutscene_intro");
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetCutsceneState(29.5f, false);
    // The tokens are kept because each handler has to be removed by hand.
    _girlToken = spine::OnComplete(Girl.Get(), this, &Cutscene::OnGirlComplete);
    _totemToken = spine::OnComplete(Totem1.Get(), this, &Cutscene::OnTotemComplete);
    co_await engine::WaitForSeconds{16.29075};

    Activate(Bubble2GO.Get());
    co_await engine::WaitForSeconds{7.06692};

    if (Location1_::Snail* s = Snail.Get())
        spine::Set(s->Animator.Get(), 0, "cutscene_intro_wake_up!", false);
    co_await engine::WaitForSeconds{0.8};

    if (Location1_::Snail* s = Snail.Get())
        s->InitSnail();
    co_await engine::WaitForSeconds{3.5};

    Activate(BubbleGO.Get());
    co_await engine::WaitForSeconds{1.0};

    // Dropped before the check below, so a late completion cannot start a second hand-over beside
    // the fallback.
    spine::DropComplete(Girl.Get(), _girlToken);
    // An intro girl that has not finished by now would leave the player off-screen for good.
    if (Play && !_handingOver)
    {
        engine::Log::Warning("Location1_.Cutscene: the intro girl did not finish in time; handing over now");
        StartHandOver();
    }
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetTransition(Transition::PlayerIdle);
    StartRoutine(transitionToPlayState());
}

void Cutscene::OnGirlComplete(engine::TrackEntry* entry)
{
    if (entry->TrackIndex() != 0)
        return;
    spine::Set(Girl.Get(), 0, "01 - idle", false, 0.2f);
    calls::Body("idle");
    StartHandOver();
    // The idle set above plays once on track 0, so its own completion would come back here and
    // hand over again if the handler stayed.
    spine::DropComplete(Girl.Get(), _girlToken);
}

// Raises the flag at once, because Play stays true until the delayed routine ends; bubbleDelay
// reads both to tell a hand-over in progress from one that never began.
void Cutscene::StartHandOver()
{
    _handingOver = true;
    StartRoutine(playerTransitionDelay());
}

// Play is cleared only after the player has been placed, so the intro does not count as done while
// the player is still off-screen.
engine::Routine Cutscene::playerTransitionDelay()
{
    co_await engine::NextFrame{};
    co_await engine::WaitForSeconds{0.3};
    if (engine::Transform* p = Player.Get(); p && InitPos.Get())
        p->SetPosition(InitPos->position() - engine::Vector3(0.0f, 0.0f, 4.0f));
    Play = false;
    spine::DropComplete(Girl.Get(), _girlToken);
    Deactivate(Girl.Get());
    calls::SetGlobalBlocked(false);
}

engine::Routine Cutscene::transitionToPlayState()
{
    co_await engine::WaitForSeconds{0.5};
    calls::SetGlobalBlocked(false);
}

void Cutscene::OnTotemComplete(engine::TrackEntry*)
{
    if (Location1_::Totem* t = Totem.Get())
        t->PlayLoop();
    spine::DropComplete(Totem1.Get(), _totemToken);
}

void Cutscene::StartOutro()
{
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetCutsceneState(30.0f, false);
    calls::Body("outro3");
    StartRoutine(bubbleDelayOutro());
}

engine::Routine Cutscene::bubbleDelayOutro()
{
    co_await engine::WaitForSeconds{2.0};
    Activate(OutroBubble.Get());
    co_await engine::WaitForSeconds{0.1};
    calls::Body("outro4");
    calls::Sound(SoundHelper.Get(), "outro");
    StartRoutine(fadeDelay());
}

engine::Routine Cutscene::fadeDelay()
{
    co_await engine::WaitForSeconds{4.0};
    FadeInOut* fader = FadeInOut::Instance();
    if (!fader)
    {
        if (LoadManager* loads = LoadManager::Instance())
            loads->LoadScene("CutsceneGoToLocation7", false);
        co_return;
    }
    // Add returns the id only after the lambda has been built, so the lambda holds a shared slot
    // that is filled afterwards. It removes itself first, so a later fade does not load the scene
    // again.
    auto token = std::make_shared<uint64_t>(0);
    *token = fader->FadedInDelegate.Add([token] {
        if (FadeInOut* f = FadeInOut::Instance())
            f->FadedInDelegate.Remove(*token);
        if (LoadManager* loads = LoadManager::Instance())
            loads->LoadScene("CutsceneGoToLocation7", false);
    });
    // Started after the handler is added, so that the end of the fade cannot be missed.
    fader->FadeIn(false, 0.0f);
}

} // namespace Location1_
