// The final door, its sign cubes and the location's outro.

#include "locations/location5/FinalDoor.h"

#include <functional>
#include <string>

#include "core/audio/SoundHelperObject.h"
#include "core/interaction/CharacterUtils.h"
#include "core/movement/AnMovementMainObject.h"
#include "engine/camera/Camera.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/cutscenes/FadeInOut.h"
#include "frontend/cutscenes/SpeechBubbleBig.h"
#include "frontend/hud/HintWindowController.h"
#include "locations/location5/Calls.h"
#include "locations/location5/Chief.h"
#include "locations/location5/Cube.h"
#include "persistence/loading/LoadManager.h"

namespace InteractableObjects::Location5
{

// Runs a puzzle of three turning cubes and the long outro that its solution unlocks. A click on a
// cube plays the player's gesture, whose event starts the cube's turn; the finished turn advances
// the face and reports to the door through SetState. Once all three signs are right, using the
// door starts Outro. From there each part starts the next, by a bubble's end, a timed wait or a
// fade to black, until LastPart loads the next scene. The global block set at the start of the
// outro is not released in this code.
ENGINE_DEFINE_CLASS(Cube, "InteractableObjects.Location5.Cube")
{
    builder.Field("Animator", &Cube::Animator).DontSave();
    builder.Field("NeedAnimationMove", &Cube::NeedAnimationMove).DontSave();
    builder.Field("ConnectedToObject", &Cube::ConnectedToObject).DontSave();
    builder.Field("AnMoveIndex", &Cube::AnMoveIndex).DontSave();
    builder.Field("Index", &Cube::Index).DontSave();
    builder.Field("FinalDoor", &Cube::FinalDoor).DontSave();
    builder.Private("_load", &Cube::_load).DontSave();
    builder.Field("SoundHelper", &Cube::SoundHelper).DontSave();
    // The face and the right variant are saved, as are the door's signs, so cubes and door still
    // agree after a load.
    builder.Field("CurrentlyChosen", &Cube::CurrentlyChosen);
    builder.Field("CorrentVariant", &Cube::CorrentVariant);
}

ENGINE_DEFINE_CLASS(FinalDoor, "InteractableObjects.Location5.FinalDoor")
{
    builder.Field("Chief", &FinalDoor::Chief).DontSave();
    builder.Field("soundHelper", &FinalDoor::soundHelper).DontSave();
    builder.Field("Animator", &FinalDoor::Animator).DontSave();
    builder.Field("ToDisable", &FinalDoor::ToDisable).DontSave();
    builder.Field("ChiefAnimator", &FinalDoor::ChiefAnimator).DontSave();
    builder.Field("Fly", &FinalDoor::Fly).DontSave();
    builder.Field("Fly2", &FinalDoor::Fly2).DontSave();
    builder.Field("Totem", &FinalDoor::Totem).DontSave();
    builder.Field("CameraFirstTranslate", &FinalDoor::CameraFirstTranslate).DontSave();
    builder.Field("CameraSecondTranslate", &FinalDoor::CameraSecondTranslate).DontSave();
    builder.Field("Window1", &FinalDoor::Window1).DontSave();
    builder.Field("Window4", &FinalDoor::Window4).DontSave();
    builder.Field("ChiefPosition", &FinalDoor::ChiefPosition).DontSave();
    builder.Field("ChiefPosition2", &FinalDoor::ChiefPosition2).DontSave();
    builder.Field("GirlPosition2", &FinalDoor::GirlPosition2).DontSave();
    builder.Field("GirlPosition", &FinalDoor::GirlPosition).DontSave();
    builder.Field("GirlScale", &FinalDoor::GirlScale).DontSave();
    builder.Field("Bubble", &FinalDoor::Bubble).DontSave();
    builder.Field("TipsToActivate", &FinalDoor::TipsToActivate).DontSave();
    builder.Field("TipsToActivate2", &FinalDoor::TipsToActivate2).DontSave();
    builder.Field("Window4Sound", &FinalDoor::Window4Sound).DontSave();
    builder.Field("CurrentSound", &FinalDoor::CurrentSound).DontSave();
    builder.Field("Window1Sound", &FinalDoor::Window1Sound).DontSave();
    builder.Field("ToDisableSounds", &FinalDoor::ToDisableSounds).DontSave();
    builder.Private("_correctSign", &FinalDoor::_correctSign);
    builder.Private("_solved", &FinalDoor::_solved);
}

namespace
{

void Volume(const engine::Handle<SoundHelperObject>& s, const char* key, float vol, float t)
{
    if (SoundHelperObject* h = s.Get())
        h->SetRelativeVolume(key, vol, t);
}

// Length of what the player's body plays now, so the wanted animation has to be started before
// this is called.
float BodyDuration() { return CurrentDuration(CharacterUtils::GetCurrentAnimator()); }

void PlacePlayer(engine::Vector3 position, float scale, bool resetRotation)
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    engine::Transform* t = p->GetTransform();
    t->SetPosition(position);
    // The scale is set outright, which also replaces a mirrored x scale left from walking.
    t->SetLocalScale({scale, scale, 1.0f});
    if (resetRotation)
        t->SetRotation(engine::Quaternion::Identity());
}

} // namespace

// ---- Cube ----

std::string Cube::AnimationEndingOn(int face) { return face == 1 ? "4" : std::to_string(face - 1); }

void Cube::Start()
{
    InteractableObject::Start();
    CurrentlyChosen = CheckedIndex(*this, "CurrentlyChosen", CurrentlyChosen, 1, 4, 1);
    // Makes OnComplete skip one completion, that of the resting pose set below; otherwise the cube
    // would count a turn that nobody made.
    _load = true;
    // Animation n turns the cube from face n to the next, so a face is shown by the end of the one
    // before: face 3 by "2", face 1 by "4".
    PlayAtEnd(Animator.Get(), 0, AnimationEndingOn(CurrentlyChosen));
    OnEveryComplete(Animator.Get(), this, &Cube::OnComplete);
}

// A cube without NeedAnimationMove takes the ordinary click. The others can be used only from
// their own place on the connected object, with no walking there first.
void Cube::OnMouseClick()
{
    if (!NeedAnimationMove)
    {
        Active = true;
        InteractableObject::OnMouseClick();
        return;
    }
    const AnMovementMainObject* chain = ConnectedToObject.Get();
    if (PlayerIn(StateID::PlayerObjectMove) && chain && chain->IsPlayerOn)
    {
        // Being on the object is not enough: its current place must be the one belonging to this
        // cube.
        Active = chain->CurrentlyOnPlace == AnMoveIndex;
        if (Active)
            OnUse();
        return;
    }
    Active = false;
    // The "too far" gesture plays only from idle, so it does not break into another action.
    if (PlayerIn(StateID::PlayerIdle))
        BodyKey("too_far", true);
}

void Cube::OnUse()
{
    BodyKey("cube" + std::to_string(Index), true);
    UntilEvent<Cube>(CharacterUtils::GetCurrentAnimator(), this,
                     [](Cube& c, engine::TrackEntry*, const engine::SkeletonEvent& ev) {
                         // Other events of the gesture leave the listener waiting; the first one
                         // containing "cub" turns the cube and ends it.
                         if (!Contains(ev.Name(), "cub"))
                             return false;
                         // The clip is named after the face being left, which still holds because
                         // CurrentlyChosen changes only when the turn completes.
                         Play(c.Animator.Get(), 0, std::to_string(c.CurrentlyChosen), false);
                         return true;
                     });
    Sound(SoundHelper.Get(), IsCube() ? "Location_5_3 - cub_cube" : "Location_5_3 - cub" + std::to_string(Index));
}

void Cube::OnComplete(engine::TrackEntry*)
{
    if (_load)
    {
        _load = false;
        return;
    }
    // Faces run 1, 2, 3, 4 and back to 1: 3 % 4 + 1 is 4, and 4 % 4 + 1 is 1.
    CurrentlyChosen = CurrentlyChosen % 4 + 1;
    // Wrong faces are reported too, so turning a cube past its right face clears its sign.
    if (Location5::FinalDoor* door = FinalDoor.Get())
        door->SetState(Index, CorrentVariant == CurrentlyChosen);
}

// ---- FinalDoor ----

void FinalDoor::Start()
{
    InteractableObject::Start();
    // SetState reads and writes entries 0 to 2 without a length test, so the array must have
    // three.
    CheckedArray(*this, "_correctSign", _correctSign, 3);
    OnEveryComplete(Animator.Get(), this, &FinalDoor::OnComplete);
    if (_solved)
    {
        Active = true;
        // The cubes' disabled state is not among their saved fields, so it is applied again for a
        // solved door.
        DisableCubes();
        Play(Animator.Get(), 0, "ready to open idle", true, 0.0f);
        return;
    }
    const Location5::Chief* chief = Chief.Get();
    // An unsolved door stands open until the chief is gone, and closed after that.
    Play(Animator.Get(), 0, chief && chief->IsGone() ? "idle closed" : "opened idle", false, 0.0f);
}

// Follows the two one-shot clips with their resting states; other names, the resting clips
// included, need nothing.
void FinalDoor::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    if (name == "open")
        Play(Animator.Get(), 0, "opened idle", false, 0.0f);
    else if (name == "ready to open")
        Play(Animator.Get(), 0, "ready to open idle", true, 0.0f);
}

void FinalDoor::DisableCubes()
{
    for (size_t i = 0; i < ToDisable.Length(); ++i)
        if (Cube* c = ToDisable[i].Get())
        {
            // The collider goes as well as the flag, so the cubes also stop taking part in 2D
            // collision queries.
            c->Usable = false;
            if (engine::Collider2D* col = c->GetComponent<engine::Collider2D>())
                col->SetEnabled(false);
        }
}

// Takes a cube's index from 1 to 3, stored at 0 to 2, and ignores other values. The door is solved
// at the first report that leaves all three signs true; with true, false, true the loop returns at
// the second.
void FinalDoor::SetState(int index, bool state)
{
    if (index < 1 || index > 3)
        return;
    _correctSign[static_cast<size_t>(index - 1)] = state;
    for (size_t i = 0; i < 3; ++i)
        if (!_correctSign[i])
            return;
    // From here the cubes can no longer be turned, so the solution cannot be undone.
    DisableCubes();
    SetActive(TipsToActivate, true);
    SetActive(TipsToActivate2, true);
    if (HintWindowController* w = HintWindowController::Instance())
        w->NewMessage();
    Active = true;
    _solved = true;
    Play(Animator.Get(), 0, "ready to open", false);
    BodyKey("win2", false);
}

void FinalDoor::OnUse()
{
    // Only a solved door starts the outro; otherwise it is made inactive before the base class
    // handles the use.
    if (_solved)
    {
        StartRoutine("Outro", Outro());
        return;
    }
    Active = false;
    InteractableObject::OnUse();
}

// Without a fader the continuation runs at once, so the outro still goes on. With one, the
// listener takes itself off the event, because later fades share that event and would otherwise
// run this continuation again.
void FinalDoor::FadeToBlack(std::function<void(FinalDoor&)> then)
{
    FadeInOut* fader = FadeInOut::Instance();
    if (!fader)
    {
        then(*this);
        return;
    }
    fader->FadeIn(false, 0.0f);
    // The token is known only after Add returns, yet the listener needs it to remove itself, so
    // both share it on the heap.
    auto token = std::make_shared<engine::Event<>::Token>(0);
    engine::Handle<FinalDoor> self(this);
    engine::Handle<FadeInOut> f(fader);
    *token = fader->FadedInDelegate.Add([self, f, token, then] {
        if (FadeInOut* fi = f.Get())
            fi->FadedInDelegate.Remove(*token);
        if (FinalDoor* d = self.Get())
            then(*d);
    });
}

void FinalDoor::MoveCamera(engine::Vector3 position)
{
    // The position is absolute, although the fields passed in are called translations.
    if (engine::Camera* c = engine::Camera::main())
        c->GetTransform()->SetPosition(position);
}

// First part of the outro, up to the dialogue. The routine ends after starting the door's opening;
// the bubble's end carries on in AfterDialogue.
engine::Routine FinalDoor::Outro()
{
    GlobalBlock(true);
    BodyKey("idle", false);
    if (Location5::Chief* chief = Chief.Get())
    {
        chief->GetTransform()->SetLocalPosition(ChiefPosition);
        chief->LastScene();
        // The chief is placed and prepared before he becomes active.
        chief->GetGameObject()->SetActive(true);
    }
    if (engine::SkeletonAnimation* c = ChiefAnimator.Get())
    {
        engine::Vector3 s = c->GetTransform()->localScale();
        s.x = -s.x;
        c->GetTransform()->SetLocalScale(s);
    }
    co_await engine::WaitForSeconds(1.0);
    // The cube form takes a second longer: two seconds pass before the scene instead of one.
    if (IsCube())
    {
        CharacterUtils::ForcePoof();
        co_await engine::WaitForSeconds(1.0);
    }
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetCutsceneState(300.0f, false);
    Play(ChiefAnimator.Get(), 0, "07 - 5-3_outro_part1 before bubbles", false);
    BodyKey("outro1", false);
    Sound(soundHelper.Get(), "outro21");
    // The animator is fetched only now, after the possible change of form, so that the listener
    // sits on the body playing "outro1".
    UntilEvent<FinalDoor>(CharacterUtils::GetCurrentAnimator(), this,
                          [](FinalDoor& d, engine::TrackEntry*, const engine::SkeletonEvent& ev) {
                              if (!Contains(ev.Name(), "MODAL"))
                                  return false;
                              if (SpeechBubbleBig* b = d.Bubble.Get())
                              {
                                  engine::Handle<FinalDoor> self(&d);
                                  // Hooked up before the bubble is shown, so that its end cannot
                                  // be missed. The handle covers a door destroyed in the meantime.
                                  b->OnEnd.Add([self] {
                                      if (FinalDoor* door = self.Get())
                                          door->AfterDialogue();
                                  });
                                  b->GetGameObject()->SetActive(true);
                              }
                              return true;
                          });
    Play(Animator.Get(), 0, "open", false);
}

// Both routines started at the end measure the current clips, so the body and chief animations
// must be started before them. They run side by side.
void FinalDoor::AfterDialogue()
{
    for (size_t i = 0; i < ToDisableSounds.Length(); ++i)
        if (SoundHelperObject* s = ToDisableSounds[i].Get())
        {
            s->StopAll();
            // StopAll ends what is playing now; the flag is set as well for sounds requested
            // later.
            s->DontPlay = true;
        }
    BodyKey("outro1-2", false);
    Sound(soundHelper.Get(), "outro22");
    Play(ChiefAnimator.Get(), 0, "07 - 5-3_outro_part1 after_bubbles", false);
    StartRoutine("ChiefLoop", ChiefLoop());
    StartRoutine("OutroToSecondPart", ToSecondPart());
}

engine::Routine FinalDoor::ChiefLoop()
{
    // Switches to the loop 0.8 seconds before the clip ends: a 5 second clip waits 4.2. The lower
    // bound of zero covers a clip shorter than that, or none.
    co_await engine::WaitForSeconds(std::max(0.0f, CurrentDuration(ChiefAnimator.Get()) - 0.8f));
    Play(ChiefAnimator.Get(), 0, "07 - 5-3_outro_bubble_loop_02", true);
}

engine::Routine FinalDoor::ToSecondPart()
{
    // The fade starts 0.6 seconds before the body's clip ends.
    co_await engine::WaitForSeconds(std::max(0.0f, BodyDuration() - 0.6f));
    FadeToBlack([](FinalDoor& d) {
        d.MoveCamera(d.CameraSecondTranslate);
        d.StartRoutine("OutroSecondPart", d.SecondPart());
    });
    // These run as soon as the fade has started, not when the screen is black, so sound and
    // picture go down together.
    Volume(CurrentSound, "ambience", 0.0f, 0.6f);
    Volume(CurrentSound, "music", 0.0f, 0.6f);
}

engine::Routine FinalDoor::SecondPart()
{
    // The window is switched on while the screen is still black, before the fade out reveals it.
    SetActive(Window1, true);
    if (FadeInOut* f = FadeInOut::Instance())
        f->FadeOut();
    PlacePlayer(GirlPosition2, GirlScale, true);
    co_await engine::WaitForSeconds(0.5);
    BodyKey("outro2-2", false);
    SetObjectActive(Fly, true);
    Play(Fly.Get(), 0, "location5_cutscene_outro (WITH CHANGED ROOT)", false);
    // Measures "outro2-2", started above; waiting until 0.2 seconds before its end lets the idle
    // take over without a gap.
    co_await engine::WaitForSeconds(std::max(0.0f, BodyDuration() - 0.2f));
    BodyKey("idle", false);
    co_await engine::WaitForSeconds(2.5);
    FadeToBlack([](FinalDoor& d) {
        d.MoveCamera(d.CameraFirstTranslate);
        d.StartRoutine("OutroTotemPart", d.TotemPart());
    });
    Volume(Window1Sound, "music", 0.0f, 1.0f);
    Volume(Window1Sound, "ambience", 0.0f, 1.0f);
}

// Shows the fourth window. The first event from the Fly2 animation starts the totem, and its
// completion leads to the last part.
engine::Routine FinalDoor::TotemPart()
{
    SetActive(Window4, true);
    Volume(Window4Sound, "ambience", 1.0f, 1.0f);
    if (FadeInOut* f = FadeInOut::Instance())
        f->FadeOut();
    co_await engine::WaitForSeconds(1.0);
    Play(Fly2.Get(), 0, "Location5_cutscene_outro_window 1_2_1  (WITH DEFAULT ROOT)", false);
    if (SoundHelperObject* s = soundHelper.Get())
        s->OnSoundEvent("fly", false, 0, 0, 1.0f);
    UntilEvent<FinalDoor>(Fly2.Get(), this, [](FinalDoor& d, engine::TrackEntry*, const engine::SkeletonEvent&) {
        Play(d.Totem.Get(), 0, "location5_cutscene_outro", false, 0.0f);
        // True ends the listener, so that further events do not restart the totem.
        return true;
    });
    UntilComplete<FinalDoor>(Fly2.Get(), this, [](FinalDoor& d, engine::TrackEntry*) {
        Volume(d.Window4Sound, "ambience", 0.0f, 1.0f);
        // Camera move and last part wait for black, while the volume change and the idle take
        // effect at once.
        d.FadeToBlack([](FinalDoor& door) {
            door.MoveCamera(door.CameraSecondTranslate);
            door.LastPart();
        });
        BodyKey("idle", false);
        return true;
    });
}

void FinalDoor::LastPart()
{
    GlobalBlock(true);
    // The rotation is left as it is; SecondPart already reset it.
    PlacePlayer(GirlPosition, GirlScale, false);
    // The chief's parent is moved rather than the animated object, which keeps its own local
    // offset.
    if (engine::SkeletonAnimation* c = ChiefAnimator.Get())
        if (engine::Transform* parent = c->GetTransform()->parent())
            parent->SetPosition(ChiefPosition2);
    // Brings back the first window's sounds, which SecondPart faded to zero, with the ambience at
    // half volume.
    Volume(Window1Sound, "music", 1.0f, 1.0f);
    Volume(Window1Sound, "ambience", 0.5f, 1.0f);
    if (FadeInOut* f = FadeInOut::Instance())
        f->FadeOut();
    SetActive(Window1, true);
    SetActive(Window4, false);
    BodyKey("outro2", false);
    Sound(soundHelper.Get(), "outro23");
    Play(ChiefAnimator.Get(), 0, "08 - 5-3_outro_part_2", false);
    // The lambda must stay without captures: the routine outlives this function and the lambda
    // object, so captured values would be gone after the wait.
    auto finish = [](FinalDoor&) -> engine::Routine {
        co_await engine::WaitForSeconds(6.5);
        FadeInOut* fader = FadeInOut::Instance();
        // Without a fader the scene is loaded directly, so the outro cannot get stuck here.
        if (!fader)
        {
            if (LoadManager* l = LoadManager::Instance())
                l->LoadScene("CutsceneGoToLocation1__", false);
            co_return;
        }
        fader->FadeIn(false, 0.0f);
        // One shared continuation, kept on the fader: the scene change ends everything anyway.
        fader->FadedInDelegate.Add([] {
            if (LoadManager* l = LoadManager::Instance())
                l->LoadScene("CutsceneGoToLocation1__", false);
        });
    };
    StartRoutine("OutroEnd", finish(*this));
}

} // namespace InteractableObjects::Location5
