// The puppet show, its buttons and the flag ticket, and the picture puzzle that starts it.

#include <algorithm>

#include "core/audio/SoundHelperObject.h"
#include "core/inventory/InventoryObject.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location3/PicturePuzzle.h"
#include "locations/location3/PicturePuzzlePart.h"
#include "locations/location3/SceneButton.h"
#include "locations/location3/SceneController.h"
#include "locations/location3/StagePlace.h"
#include "locations/location3/Ticket34.h"
#include "locations/location3/TicketsCounter.h"

namespace InteractableObjects::Location3
{

// ButtonsBlock and _currentTrack are left out of the save, as they only matter while an episode
// runs, and Start does not resume one.
ENGINE_DEFINE_CLASS(SceneController, "InteractableObjects.Location3.SceneController")
{
    builder.Field("Castle", &SceneController::Castle).DontSave();
    builder.Field("EndEffect", &SceneController::EndEffect).DontSave();
    builder.Field("Flag", &SceneController::Flag).DontSave();
    builder.Field("Buttons", &SceneController::Buttons).DontSave();
    builder.Field("Catastroph", &SceneController::Catastroph).DontSave();
    builder.Field("Fire", &SceneController::Fire).DontSave();
    builder.Field("Ruins", &SceneController::Ruins).DontSave();
    builder.Field("Projector", &SceneController::Projector).DontSave();
    builder.Field("Ticket", &SceneController::Ticket).DontSave();
    builder.Field("StagePlace", &SceneController::StagePlace).DontSave();
    builder.Field("ToEnable", &SceneController::ToEnable).DontSave();
    builder.Field("SoundHelper", &SceneController::SoundHelper).DontSave();
    builder.Field("ButtonsBlock", &SceneController::ButtonsBlock).DontSave();
    builder.Private("_currentTrack", &SceneController::_currentTrack).DontSave();
    builder.Private("_played", &SceneController::_played);
    builder.Private("_first", &SceneController::_first);
    builder.Private("_second", &SceneController::_second);
    builder.Private("_soldiersGone", &SceneController::_soldiersGone);
    builder.Private("_fourth", &SceneController::_fourth);
    builder.Field("_begin", &SceneController::_begin);
    builder.Field("TicketTaken", &SceneController::TicketTaken);
}

ENGINE_DEFINE_CLASS(SceneButton, "InteractableObjects.Location3.SceneButton")
{
    builder.Field("SceneController", &SceneButton::SceneController).DontSave();
    builder.Field("Type", &SceneButton::Type);
    builder.Field("Activated", &SceneButton::Activated);
    builder.Field("Collider", &SceneButton::Collider).DontSave();
    builder.Private("_enter", &SceneButton::_enter);
}

ENGINE_DEFINE_CLASS(Ticket34, "InteractableObjects.Location3.Ticket34")
{
    builder.Field("Animator", &Ticket34::Animator).DontSave();
    builder.Field("Collider", &Ticket34::Collider).DontSave();
    builder.Field("SceneController", &Ticket34::SceneController).DontSave();
    builder.Field("TicketsCounter", &Ticket34::TicketsCounter).DontSave();
}

ENGINE_DEFINE_CLASS(PicturePuzzle, "InteractableObjects.Location3.PicturePuzzle")
{
    builder.Field("Parts", &PicturePuzzle::Parts).DontSave();
    builder.Field("Animator", &PicturePuzzle::Animator).DontSave();
    builder.Field("SceneController", &PicturePuzzle::SceneController).DontSave();
    builder.Field("SoundHelper", &PicturePuzzle::SoundHelper).DontSave();
    builder.Private("_solved", &PicturePuzzle::_solved);
}

// The turn of a tile is progress and is saved; the correct turn is part of the scene setup and is
// not.
ENGINE_DEFINE_CLASS(PicturePuzzlePart, "InteractableObjects.Location3.PicturePuzzlePart")
{
    builder.Field("PicturePuzzle", &PicturePuzzlePart::PicturePuzzle).DontSave();
    builder.Field("Renderer", &PicturePuzzlePart::Renderer).DontSave();
    builder.Field("CorrectI", &PicturePuzzlePart::CorrectI).DontSave();
    builder.Field("RotationI", &PicturePuzzlePart::RotationI);
    builder.Field("IsCorrectPosition", &PicturePuzzlePart::IsCorrectPosition);
}

namespace
{
struct ButtonLook
{
    const char* hover;
    const char* press;
};
// Indexed by the EButtonType value, so the rows must keep the order of that enum.
constexpr ButtonLook kLooks[] = {{"hover_dragon", "press_dragon"},
                                 {"hover_tentacles", "press_tentacles"},
                                 {"hover_swords", "press_swords"},
                                 {"hover_meteor", "press_meteor"}};

void Relative(SoundHelperObject* s, const char* key, float volume, float seconds)
{
    if (s)
        s->SetRelativeVolume(key, volume, seconds);
}
} // namespace

// ---- the show ----

SceneController::SceneController() { ToEnable = engine::Array<engine::Handle<engine::Collider2D>>::New(0); }

void SceneController::ShowAtEnd(engine::SkeletonAnimation* s, int track, const char* name)
{
    PlayAtEnd(s, track, name, 0.0f);
}

// Sends the castle back to its idle loop after each one-shot animation: "beginning" and
// "soldiers_panic" both end in "soldiers_idle". The fight is the exception, since it removes the
// listener and the soldiers never idle again.
void SceneController::ListenCastle()
{
    _castle.Listen(Castle.Get(), SkeletonListener::Kind::Complete, this,
                   [](SceneController& c, engine::TrackEntry* e, const engine::SkeletonEvent*) {
                       if (!e || !c._castle.Active())
                           return;
                       const std::string& name = e->AnimationName();
                       // A looping animation also reports completion at the end of a pass. Without
                       // this return the idle would be restarted, with a new blend, on every pass.
                       if (name.find("idle") != std::string::npos)
                           return;
                       if (name.find("fight") != std::string::npos)
                       {
                           c._soldiersGone = true;
                           c._castle.Remove();
                           return;
                       }
                       Play(c.Castle.Get(), 0, "soldiers_idle", true, 0.5f);
                       Loop(c.SoundHelper.Get(), "soldiers_idle", true);
                       // Panic fades this loop to 0, so its volume has to be brought back whenever
                       // the idle resumes.
                       Relative(c.SoundHelper.Get(), "soldiers_idle", 0.2f, 0.5f);
                   });
}

void SceneController::EnableButton(size_t i, bool on)
{
    if (i < ToEnable.Length())
        Enable(ToEnable[i].Get(), on);
}

void SceneController::EnableButtons(bool on)
{
    for (size_t i = 0; i < ToEnable.Length(); ++i)
        EnableButton(i, on);
}

// Rebuilds the scene from the saved flags without replaying it. The general setup comes first and
// switches on every button; the blocks after it then switch off the pressed ones and put their
// results in place.
void SceneController::Start()
{
    // Once four episodes have been counted this block is skipped, so neither the seat nor a button
    // is switched on here.
    if (_begin && _played <= 3)
    {
        ListenCastle();
        ShowAtEnd(Castle.Get(), 0, "beginning");
        ShowAtEnd(Buttons.Get(), 0, "buttons");
        Play(Projector.Get(), 0, "on", false, 0.0f);
        if (Location3::StagePlace* seat = StagePlace.Get())
            Enable(seat->Collider.Get(), true);
        EnableButtons(true);
    }
    if (_first)
    {
        EnableButton(0, false);
        ShowAtEnd(Buttons.Get(), 1, "press_dragon");
        ShowAtEnd(Catastroph.Get(), 1, "dragon");
        // The dragon has left by the end of its episode, so its track is emptied at once. The
        // fallen tower stays because it is on a separate skeleton.
        PlayEmpty(Catastroph.Get(), 1, 0.0f);
        ShowAtEnd(Ruins.Get(), 0, "tower_fall_1");
    }
    if (_second)
    {
        EnableButton(1, false);
        ShowAtEnd(Buttons.Get(), 2, "press_tentacles");
        ShowAtEnd(Catastroph.Get(), 2, "tentacles");
        PlayEmpty(Catastroph.Get(), 2, 0.0f);
        ShowAtEnd(Ruins.Get(), 2, "tower_fall_3");
    }
    if (_fourth)
    {
        EnableButton(3, false);
        ShowAtEnd(Buttons.Get(), 4, "press_meteor");
        // Unlike the dragon and the tentacles, the meteor keeps its last pose, just as the live
        // episode never empties this track.
        ShowAtEnd(Catastroph.Get(), 0, "meteor");
        Play(Fire.Get(), 0, "fire_loop", true, 0.0f);
        Loop(SoundHelper.Get(), "fire_loop", true);
        ShowAtEnd(Ruins.Get(), 1, "tower_fall_2");
    }
    if (_soldiersGone)
    {
        EnableButton(2, false);
        ShowAtEnd(Buttons.Get(), 3, "press_swords");
        // Shares track 0 with "beginning", so it must come after the first block to be the pose
        // that remains.
        ShowAtEnd(Castle.Get(), 0, "soldiers_fight");
    }
    // The flags are set at the press but _played grows at the end of an episode. A save taken
    // during the fourth one holds four flags and a count of 3, and the first half of the condition
    // still brings the flag up, so the ticket stays reachable.
    if ((_first && _second && _soldiersGone && _fourth) || _played == 4)
    {
        ShowAtEnd(EndEffect.Get(), 0, "end");
        ShowAtEnd(Flag.Get(), 0, "flag_up");
        ToEnd(Play(Flag.Get(), 1, "flag_idle", true));
        // A taken ticket is only hidden on the flag; one still hanging there needs its collider on
        // to be picked up.
        if (TicketTaken)
            HideSlot(Flag.Get(), "flag_ticket");
        else if (Location3::Ticket34* t = Ticket.Get())
            Enable(t->Collider.Get(), true);
    }
}

void SceneController::Begin()
{
    _begin = true;
    StartRoutine("BeginProcess", BeginProcess());
}

// Start-up sequence: the projector comes on, the castle and buttons appear 0.4 seconds later, and
// the seat and buttons accept the pointer after another 0.49, about 0.89 seconds in all. The
// colliders come last so that nothing can be pressed while the buttons are still appearing.
engine::Routine SceneController::BeginProcess()
{
    ListenCastle();
    Play(Projector.Get(), 0, "turns_on", false, 0.0f);
    Sound(SoundHelper.Get(), "turns_on");
    co_await engine::WaitForSeconds(0.4);
    Play(Castle.Get(), 0, "beginning", false, 0.0f);
    Sound(SoundHelper.Get(), "beginning");
    Play(Buttons.Get(), 0, "buttons", false, 0.0f);
    Sound(SoundHelper.Get(), "buttons");
    co_await engine::WaitForSeconds(0.49);
    Play(Projector.Get(), 0, "on", false, 0.14f);
    if (Location3::StagePlace* seat = StagePlace.Get())
        Enable(seat->Collider.Get(), true);
    EnableButtons(true);
    co_await engine::NextFrame();
}

// Plays the highlight on the button's own track and queues an empty animation behind it, so the
// glow clears without a call when the pointer leaves. The pressed pose uses the same track, so a
// pressed button must not receive hovers again or it would lose that pose.
void SceneController::HandleButtonOver(EButtonType type)
{
    const int i = static_cast<int>(type);
    if (i < 0 || i > 3)
        return;
    Play(Buttons.Get(), i + 1, kLooks[i].hover, false, 0.2f);
    QueueEmpty(Buttons.Get(), i + 1, 0.01f, 1.46f);
}

void SceneController::HandleButton(EButtonType type)
{
    const int i = static_cast<int>(type);
    // The range check also guards the two four-entry tables indexed below.
    if (ButtonsBlock || i < 0 || i > 3)
        return;
    // Every button goes dark to the pointer until Finish, which turns the unpressed ones back on.
    EnableButtons(false);
    _currentTrack = i + 1;
    ButtonsBlock = true;
    // Same order as EButtonType. The flag is set before the episode starts, so a save taken during
    // it already counts the button as used.
    bool* pressed[] = {&_first, &_second, &_soldiersGone, &_fourth};
    *pressed[i] = true;
    Sound(SoundHelper.Get(), "press_dragon");
    Play(Buttons.Get(), _currentTrack, kLooks[i].press, false, 0.0f);
    _button.Listen(Buttons.Get(), SkeletonListener::Kind::Complete, this,
                   [](SceneController& c, engine::TrackEntry* e, const engine::SkeletonEvent*) {
                       // Several tracks run on this skeleton. If Dragon is pressed while Meteor's
                       // highlight is still ending, the completion on track 4 must not start the
                       // episode waiting on track 1.
                       if (!e || !c._button.Active() || e->TrackIndex() != c._currentTrack)
                           return;
                       // Removed before the episode starts, so one press cannot launch it twice.
                       c._button.Remove();
                       switch (c._currentTrack)
                       {
                       case 1:
                           c.StartRoutine("Episode", c.Dragon());
                           break;
                       case 2:
                           c.StartRoutine("Episode", c.Tentacles());
                           break;
                       case 3:
                           c.StartRoutine("Episode", c.Fight());
                           break;
                       case 4:
                           c.StartRoutine("Episode", c.Meteor());
                           break;
                       default:
                           break;
                       }
                   });
}

// Does nothing once the Sword button has been pressed, because the castle then has to keep the
// last pose of the fight. Otherwise the idle sound fades out here, and the listener from
// ListenCastle restores it when the panic ends.
void SceneController::Panic(float blend)
{
    if (_soldiersGone)
        return;
    Play(Castle.Get(), 0, "soldiers_panic", false, blend);
    Sound(SoundHelper.Get(), "soldiers_panic");
    Relative(SoundHelper.Get(), "soldiers_idle", 0.0f, 0.5f);
}

// Timeline in seconds from the start: panic at 1.32, the tower falls at 1.72, and the dragon is
// cleared and the episode ends at 4.42. The waits are tuned to the animations, so a change to one
// moves everything after it.
engine::Routine SceneController::Dragon()
{
    Play(Catastroph.Get(), 1, "dragon", false, 0.0f);
    Sound(SoundHelper.Get(), "dragon");
    co_await engine::WaitForSeconds(1.32);
    Panic(0.3f);
    co_await engine::WaitForSeconds(0.4);
    Play(Ruins.Get(), 0, "tower_fall_1", false, 0.0f);
    co_await engine::WaitForSeconds(2.7);
    PlayEmpty(Catastroph.Get(), 1, 0.2f);
    Finish();
}

// Same shape as Dragon with its own tracks: panic at 0.9 seconds, the tower at 1.4, the end at
// 3.4.
engine::Routine SceneController::Tentacles()
{
    Play(Catastroph.Get(), 2, "tentacles", false, 0.0f);
    Sound(SoundHelper.Get(), "tentacles");
    co_await engine::WaitForSeconds(0.9);
    Panic(0.3f);
    co_await engine::WaitForSeconds(0.5);
    Play(Ruins.Get(), 2, "tower_fall_3", false, 0.0f);
    co_await engine::WaitForSeconds(2.0);
    PlayEmpty(Catastroph.Get(), 2, 0.5f);
    Finish();
}

// There is no call to Panic, as HandleButton has already set _soldiersGone. The episode ends after
// a fixed 2 seconds, while the castle listener detaches itself whenever the fight animation
// completes.
engine::Routine SceneController::Fight()
{
    Play(Castle.Get(), 0, "soldiers_fight", false, 0.5f);
    Sound(SoundHelper.Get(), "soldiers_fight");
    Relative(SoundHelper.Get(), "soldiers_idle", 0.0f, 0.5f);
    co_await engine::WaitForSeconds(2.0);
    Finish();
}

// Panic, fire and the falling tower all start at 0.42 seconds. At 2.32 the opening flames blend
// into a loop that is left burning for the rest of the show.
engine::Routine SceneController::Meteor()
{
    Play(Catastroph.Get(), 0, "meteor", false, 0.0f);
    Sound(SoundHelper.Get(), "meteor");
    co_await engine::WaitForSeconds(0.42);
    Panic(0.15f);
    Play(Fire.Get(), 0, "fire_start", false, 0.0f);
    Play(Ruins.Get(), 1, "tower_fall_2", false, 0.0f);
    co_await engine::WaitForSeconds(1.9);
    Play(Fire.Get(), 0, "fire_loop", true, 0.25f);
    Loop(SoundHelper.Get(), "fire_loop", true);
    Finish();
}

// Shared end of the four episodes, and it must run once for each. After Dragon and Meteor, for
// example, it switches on only buttons 1 and 2. After the fourth episode all four stay off and the
// count reaches 4, which starts the finale.
void SceneController::Finish()
{
    ButtonsBlock = false;
    EnableButton(0, !_first);
    EnableButton(1, !_second);
    EnableButton(2, !_soldiersGone);
    EnableButton(3, !_fourth);
    if (++_played == 4)
        StartRoutine("LastEpisode", LastEpisode());
}

// The ticket can be picked up only after 4.3 seconds, when the flag has had 2 seconds to rise.
engine::Routine SceneController::LastEpisode()
{
    co_await engine::WaitForSeconds(0.3);
    Play(EndEffect.Get(), 0, "end", false, 0.0f);
    Sound(SoundHelper.Get(), "end");
    co_await engine::WaitForSeconds(2.0);
    Play(Flag.Get(), 0, "flag_up", false, 0.0f);
    Sound(SoundHelper.Get(), "flag_up");
    Play(Flag.Get(), 1, "flag_idle", true, 0.3f);
    co_await engine::WaitForSeconds(2.0);
    if (Location3::Ticket34* t = Ticket.Get())
        Enable(t->Collider.Get(), true);
    co_await engine::NextFrame();
}

// ---- buttons ----

void SceneButton::Update()
{
    // The hover flag is cleared every frame and set again while the pointer stays: its loss is
    // the pointer leaving.
    if (_enter && !_mouseOn)
        _enter = false;
    InteractableObject::Update();
}

// Turns a call that repeats while the pointer stays into a single one: the highlight starts on the
// first call, and Update re-arms it after the pointer has left.
void SceneButton::OnMouseOn()
{
    _mouseOn = true;
    if (_enter)
        return;
    _enter = true;
    if (Location3::SceneController* c = SceneController.Get())
        c->HandleButtonOver(Type);
}

void SceneButton::OnMouseClick()
{
    Location3::SceneController* c = SceneController.Get();
    // Tested before the collider is touched, so a click that the controller would refuse leaves
    // the button as it was.
    if (!c || c->ButtonsBlock)
        return;
    Enable(Collider.Get(), false);
    c->HandleButton(Type);
}

void SceneButton::Activate()
{
    Enable(Collider.Get(), true);
    Activated = true;
}

// ---- the flag ticket ----

void Ticket34::Start()
{
    InventoryOnFloorObject::Start();
    _go = GetGameObject();
    // The callback holds a handle instead of a raw pointer, so it can find out that the ticket is
    // gone and do nothing.
    engine::Handle<Ticket34> self(this);
    _destroyToken = OnDestroyCallback.Add([self] {
        Ticket34* t = self.Get();
        if (!t)
            return;
        // The flag and the counter are both updated before the checkpoint below, so the save
        // records the ticket as taken and counted together.
        if (Location3::SceneController* c = t->SceneController.Get())
            c->TicketTaken = true;
        t->OnDestroyCallback.Remove(t->_destroyToken);
        HideSlot(t->Animator.Get(), "flag_ticket");
        if (Location3::TicketsCounter* counter = t->TicketsCounter.Get())
            counter->AddTicket();
        Checkpoint();
    });
}

// ---- the picture puzzle ----

PicturePuzzle::PicturePuzzle() { Parts = engine::Array<engine::Handle<PicturePuzzlePart>>::New(0); }

const char* PicturePuzzle::CoverAnimation(int step)
{
    // Steps outside 1 to 3 give null, which callers take as nothing to play; a load with no bags
    // dropped passes 0.
    switch (step)
    {
    case 1:
        return "01 - curtain off 1";
    case 2:
        return "01 - curtain off 2";
    case 3:
        return "01 - curtain off 3";
    default:
        return nullptr;
    }
}

void PicturePuzzle::Start()
{
    for (const char* slot :
         {"l_symbol", "r_symbol", "r_mustache", "l_mustache", "nose", "l_eye", "r_eye", "eye_closed2", "eye_closed"})
        HideSlot(Animator.Get(), slot);
    if (_solved)
        Deactivate();
}

// The step is the number of bags dropped so far, not which bag it was. The tiles become clickable
// at the third, when the last cover comes off.
void PicturePuzzle::OnBag(int step)
{
    if (const char* cover = CoverAnimation(step))
        Play(Animator.Get(), 0, cover, false, 0.0f);
    if (step == 3)
        Activate();
}

void PicturePuzzle::LoadOnBag(int step)
{
    const char* cover = CoverAnimation(step);
    // The solved pose uses the same track as the covers. Leaving early keeps it from being
    // overwritten, whichever of the stage and the puzzle starts first.
    if (!cover || _solved)
        return;
    PlayAtEnd(Animator.Get(), 0, cover);
    if (step == 3)
        Activate();
}

void PicturePuzzle::EnableParts(bool on)
{
    for (size_t i = 0; i < Parts.Length(); ++i)
        if (PicturePuzzlePart* part = Parts[i].Get())
            Enable(part->GetComponent<engine::Collider2D>(), on);
}

void PicturePuzzle::Activate() { EnableParts(true); }

// The eyes are found by position, so entries 3 and 4 of Parts must stay the eye tiles. A shorter
// array or an empty entry is skipped.
void PicturePuzzle::HideEyes()
{
    for (size_t i : {3u, 4u})
        if (i < Parts.Length())
            if (PicturePuzzlePart* part = Parts[i].Get())
                part->Hide();
}

// Load path for a solved puzzle: the final pose without the animation, the fade or the start of
// the show.
void PicturePuzzle::Deactivate()
{
    EnableParts(false);
    PlayAtEnd(Animator.Get(), 0, "02 - puzzle solved");
    HideEyes();
}

// Called by a tile at the end of its turn. One wrong tile is enough to stop here, while empty
// entries are ignored. Past the loop the puzzle is solved for good.
void PicturePuzzle::OnPartRotated()
{
    Sound(SoundHelper.Get(), "click");
    for (size_t i = 0; i < Parts.Length(); ++i)
        if (PicturePuzzlePart* part = Parts[i].Get(); part && !part->IsCorrectPosition)
            return;
    EnableParts(false);
    _solved = true;
    // Set before the checkpoint, so a load from this save finds the show already lit, even if the
    // solving animation below never got to finish.
    if (Location3::SceneController* c = SceneController.Get())
        c->_begin = true;
    Checkpoint();
    Play(Animator.Get(), 0, "02 - puzzle solved", false, 0.0f);
    _completion.Listen(Animator.Get(), SkeletonListener::Kind::Complete, this,
                       [](PicturePuzzle& p, engine::TrackEntry*, const engine::SkeletonEvent*) {
                           if (!p._completion.Active())
                               return;
                           // Later completions on this skeleton would otherwise start the show
                           // again.
                           p._completion.Remove();
                           if (Location3::SceneController* c = p.SceneController.Get())
                           {
                               c->_begin = true;
                               c->StartRoutine("BeginProcess", c->BeginProcess());
                           }
                       });
    Sound(SoundHelper.Get(), "solved");
    StartRoutine("Eyes", Eyes());
}

// Fades the two eye tiles at 4 units of alpha per second, so about a quarter of a second, or some
// 15 frames at 60 per second. The renderers are switched off at the end.
engine::Routine PicturePuzzle::Eyes()
{
    float alpha = 1.0f;
    while (alpha > 0.0f)
    {
        alpha -= 4.0f * engine::Time::deltaTime();
        for (size_t i : {3u, 4u})
            if (i < Parts.Length())
                if (PicturePuzzlePart* part = Parts[i].Get())
                    if (engine::SpriteRenderer* r = part->Renderer.Get())
                        r->SetColor(engine::Color(1.0f, 1.0f, 1.0f, alpha));
        co_await engine::NextFrame();
    }
    HideEyes();
}

void PicturePuzzlePart::Start()
{
    InteractableObject::Start();
    GetTransform()->SetLocalRotation(engine::Quaternion::AngleAxis(AngleOf(RotationI), {0.0f, 0.0f, 1.0f}));
    // A turn in progress keeps the tile unusable and does not carry on after a load, so the tile
    // is made clickable again here.
    Usable = true;
}

void PicturePuzzlePart::OnMouseClick()
{
    if (!Usable)
        return;
    // Blocks further clicks until the turn ends, so two turns never fight over the same rotation.
    Usable = false;
    StartRoutine("Turn", Turn());
}

void PicturePuzzlePart::Hide() { Enable(Renderer.Get(), false); }

engine::Routine PicturePuzzlePart::Turn()
{
    // The new quarter is stored before the movement, so a save during the turn loads with the tile
    // already at its target. After 3 it wraps to 0.
    RotationI = (RotationI + 1) % 4;
    // A tile that leaves its upright pose is wrong at once, or a puzzle could solve on a turn away.
    IsCorrectPosition = false;
    const engine::Quaternion from = GetTransform()->localRotation();
    const engine::Quaternion to = engine::Quaternion::AngleAxis(AngleOf(RotationI), {0.0f, 0.0f, 1.0f});
    float progress = 0.0f;
    while (progress < 1.0f)
    {
        progress += 3.0f * engine::Time::deltaTime();
        // Progress grows by 3 per second, so a turn takes a third of a second. The last step
        // usually overshoots, say from 0.98 to 1.03, and the clamp makes the tile land exactly on
        // its target.
        GetTransform()->SetLocalRotation(engine::Quaternion::Lerp(from, to, std::min(progress, 1.0f)));
        co_await engine::NextFrame();
    }
    Usable = true;
    // Has to be set before the call below, which reads it for every tile.
    IsCorrectPosition = RotationI == CorrectI;
    if (Location3::PicturePuzzle* p = PicturePuzzle.Get())
        p->OnPartRotated();
}

} // namespace InteractableObjects::Location3
