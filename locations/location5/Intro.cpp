// The mountain's intro, its chief, the door into the second screen, the storyteller and a door
// that only refuses.

#include "core/audio/SoundHelperObject.h"
#include "core/movement/BezierSpline.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Vector2.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/cutscenes/IntroAutosave.h"
#include "frontend/cutscenes/SpeechBubbleBig.h"
#include "frontend/hud/HintWindowController.h"
#include "locations/location5/Calls.h"
#include "locations/location5/Chief.h"
#include "locations/location5/ClosedDoor.h"
#include "locations/location5/Intro51.h"
#include "locations/location5/LeftDoor.h"
#include "locations/location5/Storyteller.h"
#include "persistence/save/SaveGame.h"
#include "persistence/save/SaveLoadMenu.h"

namespace InteractableObjects::Location5
{

// Play is the one saved field. The routine clears it partway through, so a game saved after that
// point does not run the intro again.
ENGINE_DEFINE_CLASS(Intro51, "InteractableObjects.Location5.Intro51")
{
    builder.Field("Chief", &Intro51::Chief).DontSave();
    builder.Field("Mole1", &Intro51::Mole1).DontSave();
    builder.Field("Mole2", &Intro51::Mole2).DontSave();
    builder.Field("Mole3", &Intro51::Mole3).DontSave();
    builder.Field("Fake", &Intro51::Fake).DontSave();
    builder.Field("SoundHelper", &Intro51::SoundHelper).DontSave();
    builder.Field("Play", &Intro51::Play);
}

// _gone and _worriedCounter are saved, while _move is not: a chief restored after he began to flee
// is simply absent and does not resume his run.
ENGINE_DEFINE_CLASS(Chief, "InteractableObjects.Location5.Chief")
{
    builder.Field("Animator", &Chief::Animator).DontSave();
    builder.Field("DoorAnimator", &Chief::DoorAnimator).DontSave();
    builder.Field("DoorClose", &Chief::DoorClose).DontSave();
    builder.Field("Worry", &Chief::Worry).DontSave();
    builder.Field("Spline", &Chief::Spline).DontSave();
    builder.Field("Rotation", &Chief::Rotation).DontSave();
    builder.Field("AutoRun", &Chief::AutoRun).DontSave();
    builder.Private("_transform", &Chief::_transform).DontSave();
    builder.Private("_move", &Chief::_move).DontSave();
    builder.Private("_dontCheck", &Chief::_dontCheck).DontSave();
    builder.Private("_gone", &Chief::_gone);
    builder.Private("_worriedCounter", &Chief::_worriedCounter);
    builder.Method("Run", &Chief::Run);
}

ENGINE_DEFINE_CLASS(LeftDoor, "InteractableObjects.Location5.LeftDoor")
{
    builder.Field("Animator", &LeftDoor::Animator).DontSave();
    builder.Field("CurrentMap", &LeftDoor::CurrentMap).DontSave();
    builder.Field("TipsToActivate", &LeftDoor::TipsToActivate).DontSave();
    builder.Field("TipsToActivate2", &LeftDoor::TipsToActivate2).DontSave();
    builder.Field("TipsToActivate3", &LeftDoor::TipsToActivate3).DontSave();
    builder.Field("TipsToDeactivate", &LeftDoor::TipsToDeactivate).DontSave();
    builder.Private("_played", &LeftDoor::_played);
}

ENGINE_DEFINE_CLASS(Storyteller, "InteractableObjects.Location5.Storyteller")
{
    builder.Field("Animator", &Storyteller::Animator).DontSave();
    builder.Field("Bubble", &Storyteller::Bubble).DontSave();
}

ENGINE_DEFINE_CLASS(ClosedDoor, "InteractableObjects.Location5.ClosedDoor") {}

namespace
{

void ShiftX(engine::Component* c, float dx)
{
    // The shift is relative, so moves add up: +50 followed by -50 brings an object back to where
    // it was. A null component is skipped.
    if (c)
        c->GetTransform()->Translate({dx, 0.0f, 0.0f});
}

} // namespace

// ---- Intro51 ----

void Intro51::Awake()
{
    if (PlayerCharacter* player = PlayerCharacter::Instance())
    {
        // The position is taken in Awake so that the intro's offset counts from the place the
        // player has here, not from wherever he stands once the routine runs.
        _playerStart = player->GetTransform()->position();
        _playerStartKnown = true;
    }
}

void Intro51::Start()
{
    if (Play)
    {
        StartRoutine(IntroAutosave::Run());
        StartRoutine("Intro", IntroRoutine());
        return;
    }
    // With the intro already played, the moles are moved 50 units left and Fake is switched off at
    // once.
    ShiftMoles(-50.0f);
    SetObjectActive(Fake, false);
}

void Intro51::ShiftMoles(float dx)
{
    for (engine::SkeletonAnimation* mole : {Mole1.Get(), Mole2.Get(), Mole3.Get()})
        ShiftX(mole, dx);
}

engine::Routine Intro51::IntroRoutine()
{
    PlayerCharacter* player = PlayerCharacter::Instance();
    ShiftMoles(50.0f);
    // The player is moved 50 units aside while Fake acts in the cutscene. If no position was
    // recorded in Awake, the shift starts from the current one.
    if (player && _playerStartKnown)
        player->GetTransform()->SetPosition(_playerStart + engine::Vector3{50.0f, 0.0f, 0.0f});
    else
        ShiftX(player, 50.0f);
    ShiftX(Fake.Get(), 50.0f);
    GlobalBlock(true);
    if (player)
        player->SetCutsceneState(7.0f, false);
    Sound(SoundHelper.Get(), "intro");
    co_await engine::WaitForSeconds(1.0);

    // The namespace is spelled out because the bool field Play of this class hides the function of
    // the same name; the field Chief hides its class in the same way further down.
    Location5::Play(Fake.Get(), 0, "Location_5-1_cutscene_INTRO2", false, 0.0f);
    for (engine::SkeletonAnimation* mole : {Mole1.Get(), Mole2.Get(), Mole3.Get()})
        Location5::Play(mole, 0, "cutscene_intro_5-1", false);
    // The animations start while the figures are still 50 units aside. One frame passes before
    // they are brought back, so they do not appear in their earlier pose.
    co_await engine::NextFrame();

    ShiftX(Fake.Get(), -50.0f);
    ShiftMoles(-50.0f);
    if ((player = PlayerCharacter::Instance()))
        player->RightOriented = false;
    // Play is cleared and the chief's run is started without a wait in between, so a save cannot
    // catch one without the other.
    Play = false;
    if (Location5::Chief* c = Chief.Get())
        c->Run();
    // The change back to the real player comes 0.2 seconds before Fake's animation ends: a length
    // of 5 seconds, counted from here, waits 4.8. The max keeps a very short animation from giving
    // a negative wait.
    co_await engine::WaitForSeconds(std::max(0.0f, CurrentDuration(Fake.Get()) - 0.2f));

    ShiftX(Fake.Get(), 50.0f);
    // The player is fetched again after each wait, as the instance held before it may no longer be
    // the current one.
    if ((player = PlayerCharacter::Instance()))
        player->GetTransform()->SetPosition({3.776f, -2.576f, 2.0f});
    BodyKey("reaction_chief", true);
    co_await engine::WaitForSeconds(1.0);

    GlobalBlock(false);
    co_await engine::WaitForSeconds(1.0);
    SetObjectActive(Fake, false);
}

// ---- Chief ----

void Chief::Start()
{
    // LastScene sets this flag to show the chief once more; without this test the _gone check
    // below would switch his object off again.
    if (_dontCheck)
        return;
    if (_gone)
    {
        GetGameObject()->SetActive(false);
        return;
    }
    _transform = GetTransform();
    Play(Animator.Get(), 0, Worry, true);
    OnEveryComplete(Animator.Get(), this, &Chief::OnComplete);
}

void Chief::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    // The end of the scared animation starts the flight: the run cycle loops while the move
    // routine carries him along the spline.
    if (StartsWith(name, "04"))
    {
        Play(Animator.Get(), 0, "05 - RunAway_cycle", true);
        StartRoutine("move", move());
        return;
    }
    // The worried animation loops and completes once per round. The first completion raises the
    // counter to 1, the second to 2, which starts the run. The AutoRun test comes first, so
    // without it nothing is counted.
    if (AutoRun && Contains(name, "Worried") && ++_worriedCounter > 1)
        Run();
}

void Chief::Run()
{
    // He counts as gone from the first moment of the scare, so a save taken during the flight
    // restores him as already away.
    _gone = true;
    Play(Animator.Get(), 0, "04 - Scared", false);
}

void Chief::LastScene()
{
    // The flag must be set before the object is activated, since activation can lead to Start,
    // which reads it.
    _dontCheck = true;
    StopRoutine("move");
    GetGameObject()->SetActive(true);
}

// The angle is measured from the left-pointing direction and folded into -90 to 90, so the figure
// tilts with the path but is never turned upside down. Direction (1, 1) gives -135, which becomes
// 45; (-1, 1) gives -45 and stays.
float Chief::PathAngle(float dx, float dy)
{
    float a = engine::Vector2::SignedAngle({-1.0f, 0.0f}, {dx, dy});
    if (a < -90.0f)
        a += 180.0f;
    if (a > 90.0f)
        a -= 180.0f;
    return a;
}

engine::Routine Chief::move()
{
    _move = true;
    float p = 0.0f;
    GetTransform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
    while (true)
    {
        if (p >= 1.0f)
        {
            if (DoorAnimator)
                Play(DoorAnimator.Get(), 0, DoorClose, false);
            // Cleared before the object is switched off, so that OnDisable returns early and does
            // not jump the door's closing animation to its end.
            _move = false;
            GetGameObject()->SetActive(false);
            co_return;
        }
        // Progress grows by 0.5 per second, so the run takes about 2 seconds whatever the length
        // of the spline.
        p += engine::Time::deltaTime() * 0.5f;
        if (const BezierSpline* spline = Spline.Get())
        {
            GetTransform()->SetPosition(spline->GetPoint(p));
            if (Rotation)
            {
                const engine::Vector3 d = spline->GetDirection(p);
                GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, PathAngle(d.x, d.y)});
            }
        }
        co_await engine::NextFrame();
    }
}

void Chief::OnDisable()
{
    // This handles a run that is cut short by the object being disabled: the result is set
    // directly, with the chief gone and the door at the end of its closing animation.
    if (!_move)
        return;
    _move = false;
    _gone = true;
    StopRoutine("move");
    if (DoorAnimator)
        PlayAtEnd(DoorAnimator.Get(), 0, DoorClose);
}

// ---- LeftDoor ----

void LeftDoor::Start()
{
    // The opening scene plays once per saved game. Later starts just show the door in its open
    // pose, without blocking input.
    if (_played)
    {
        PlayAtEnd(Animator.Get(), 0, "open idle");
        return;
    }
    GlobalBlock(true);
    Play(Animator.Get(), 0, "open", false);
    UntilComplete<LeftDoor>(Animator.Get(), this, [](LeftDoor& door, engine::TrackEntry* e) {
        if (e->AnimationName() != "open")
            return false;
        door.StartRoutine("WalkIn", door.WalkIn());
        return true;
    });
    // Set as soon as the opening begins, while input stays blocked until WalkIn has finished.
    _played = true;
    SetActive(TipsToActivate, true);
    SetActive(TipsToActivate2, true);
    SetActive(TipsToActivate3, true);
    SetActive(TipsToDeactivate, false);
    if (HintWindowController* w = HintWindowController::Instance())
        w->NewMessage();
}

engine::Routine LeftDoor::WalkIn()
{
    auto onDoorMap = [this] {
        InputController* input = InputController::Instance();
        return input && input->CurrentMap.Get() == CurrentMap.Get();
    };
    // SetTarget names an edge by its number, which has meaning just on the right map, so the
    // routine waits frame by frame until CurrentMap is the active one.
    while (!onDoorMap())
        co_await engine::NextFrame();
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetTarget(0, 1.0f);
    co_await engine::WaitForSeconds(2.5);
    Play(Animator.Get(), 0, "close", false);
    co_await engine::WaitForSeconds(1.0);
    GlobalBlock(false);
}

// ---- Storyteller ----

void Storyteller::Start()
{
    InteractableObject::Start();
    // The listener is hooked before the first animation starts. The idles do not loop, so each
    // completion has to choose and start the next.
    OnEveryComplete(Animator.Get(), this, &Storyteller::OnComplete);
    Play(Animator.Get(), 0, "idle", false);
}

void Storyteller::OnComplete(engine::TrackEntry*)
{
    const float r = engine::Random::Range(0.0f, 100.0f);
    // One draw from 0 to 100 gives idle about 30 percent of the time, idle2 20 percent (30 up to
    // 50) and idle3 the remaining 50 percent.
    Play(Animator.Get(), 0, r < 30.0f ? "idle" : (r < 50.0f ? "idle2" : "idle3"), false);
}

void Storyteller::OnUse()
{
    if (SaveLoadMenu* m = SaveLoadMenu::Instance(); m && m->_saveGame)
    {
        auto& tellers = m->_saveGame->TellersForAchieve;
        // The list is created at the first use, and the Contains test keeps repeated visits from
        // adding the name twice. Without a loaded save the record is skipped and the bubble still
        // opens.
        if (tellers.IsNull())
            tellers = engine::List<std::string>::New();
        if (!tellers.Contains("Hawk"))
            tellers.Add("Hawk");
    }
    if (SpeechBubbleBig* b = Bubble.Get())
        b->GetGameObject()->SetActive(true);
}

// ---- ClosedDoor ----

void ClosedDoor::OnMouseClick()
{
    // Cleared on each tap before the base class runs, so its click handling sees this door as not
    // active.
    Active = false;
    InteractableObject::OnMouseClick();
}

} // namespace InteractableObjects::Location5
