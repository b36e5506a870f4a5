/*
 * Runs a character the player can click on, who answers through one of two speech bubbles. A
 * routine plays an opening scene, Update keeps the character tied to an edge of the map in use,
 * and OnMouseClick sorts the clicks: a player in the cube-head state goes on to the base class
 * handling, others get the plain bubble at once. The cube-head talk in OnUse blocks input and
 * further clicks until the bubble's end event reaches CubeBubbleEnds, which lifts both.
 */
#include "locations/location2/MechDed.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/interaction/CharacterUtils.h"
#include "core/movement/VerticeMovementMap.h"
#include "core/speech/SpeechBubble.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location2/Skeletons.h"

namespace location2
{

ENGINE_DEFINE_CLASS(MechDed, "InteractableObjects.Location2.MechDed")
{
    builder.Field("MapTop", &MechDed::MapTop).DontSave();
    builder.Field("MapBottom", &MechDed::MapBottom).DontSave();
    builder.Field("Animator", &MechDed::Animator).DontSave();
    // Kept in the save, unlike _bubbles, so the opening scene does not start again after a load.
    builder.Private("_played", &MechDed::_played);
    builder.Private("_bubbles", &MechDed::_bubbles).DontSave();
    builder.Field("Bubble", &MechDed::Bubble).DontSave();
    builder.Field("CubeBubble", &MechDed::CubeBubble).DontSave();
    builder.Field("SoundHelper", &MechDed::SoundHelper).DontSave();
    builder.Method("TakeLollipop", &MechDed::TakeLollipop);
}

namespace
{
bool IsCube(const PlayerCharacter* p) { return p && p->CurrentPlayerState() == PlayerState::CubeHead; }
VerticeMovementMap* CurrentMap()
{
    InputController* input = InputController::Instance();
    return input ? input->CurrentMap.Get() : nullptr;
}
} // namespace

void MechDed::Sound(const char* name)
{
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent(name);
}

// The offset is added to the player's position. A player at (10, 2, 0) gets the bubble at (10.65,
// -3.1, -8) on the top map and at (9.35, 7, -8) otherwise.
engine::Vector3 MechDed::BubbleOffset(bool top)
{
    return top ? engine::Vector3{0.65f, -5.1f, -8.0f} : engine::Vector3{-0.65f, 5.0f, -8.0f};
}

void MechDed::OnEnable()
{
    if (!_played)
        StartRoutine("Cutscene", Cutscene());
}

void MechDed::Start()
{
    InteractableObject::Start();
    Play(Animator.Get(), "01 - idle", true);
    ListenComplete(Animator.Get(), this, &MechDed::OnComplete);
}

engine::Routine MechDed::Cutscene()
{
    // Set before the first wait, so enabling the object again while the scene is still pending
    // does not start a second one.
    _played = true;
    // Polled until the player stands idle past the middle of edge 2; a t of exactly 0.5 still
    // waits. Player and map are looked up on each poll, so either may be absent at first.
    auto ready = [] {
        PlayerCharacter* p = PlayerCharacter::Instance();
        VerticeMovementMap* map = CurrentMap();
        return p && map && p->CurrentStateID() == StateID::PlayerIdle && map->CurrentPlayerEdge == 2 &&
               map->PlayerCurrentT > 0.5f;
    };
    co_await engine::WaitUntil(ready);
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->AnimationCall.Invoke("junkle_wave", false, 0.0f);
    Sound("juncle_wave");
    co_await engine::WaitForSeconds(1.5);
    if (engine::GameObject* b = Bubble.Get())
        b->SetActive(true);
    co_await engine::NextFrame();
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->AnimationCall.Invoke("idle", true, 0.0f);
    // Moves the map's record of the player to the very start of edge 1.
    if (VerticeMovementMap* map = CurrentMap())
    {
        map->CurrentPlayerEdge = 1;
        map->CurrentPlayerVertice = 0;
        map->PlayerCurrentT = 0.0f;
    }
    if (InputController* input = InputController::Instance())
        input->GlobalBlocked = false;
    Play(Animator.Get(), "01 - idle", true);
}

void MechDed::Update()
{
    VerticeMovementMap* top = MapTop.Get();
    // Any current map other than the top one, or none at all, falls back to the bottom map. The
    // edge is set before the base Update runs, so that call sees the new value.
    VerticeMovementMap* map = top && CurrentMap() == top ? top : MapBottom.Get();
    ConnectedToEdge = map ? map->EdgeAt(0) : nullptr;
    InteractableObject::Update();
}

void MechDed::OnComplete(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    if (entry->AnimationName() == "05 - catch")
    {
        Play(Animator.Get(), "07 - image closing", false, -1.0f, 1);
        Play(Animator.Get(), "01 - idle", true);
    }
    else if (entry->AnimationName() == "03 - who are you")
    {
        _bubbles = false;
        Usable = true;
        Play(Animator.Get(), "01 - idle", true);
    }
}

// Only starts the clip; OnComplete returns the character to idle when it ends.
void MechDed::TakeLollipop() { Play(Animator.Get(), "05 - catch", false); }

void MechDed::OnMouseClick()
{
    if (!Usable)
        return;
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    // The target becomes the spot where the player already is: on edge 2 at t 0.7, the object is
    // tied to edge 2 with EdgeT 0.7. Update later rewrites the edge but not EdgeT.
    if (VerticeMovementMap* map = CurrentMap())
    {
        ConnectedToEdge = map->EdgeAt(map->CurrentPlayerEdge);
        EdgeT = map->PlayerCurrentT;
    }
    if (!IsCube(p))
    {
        if (engine::GameObject* b = Bubble.Get())
            b->SetActive(true);
        return;
    }
    // A cube-head player who is not idle has the click ignored.
    if (p->CurrentStateID() == StateID::PlayerIdle)
    {
        Active = true;
        InteractableObject::OnMouseClick();
    }
}

void MechDed::checkoutBubblePosition()
{
    SpeechBubble* bubble = CubeBubble.Get();
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!bubble || !p)
        return;
    // The check on MapTop matters when there is no current map: two nulls would otherwise compare
    // equal and count as the top map.
    const bool top = MapTop && CurrentMap() == MapTop.Get();
    engine::Transform* t = bubble->GetTransform();
    // Negative x and y scales together turn the bubble by half a circle.
    t->SetLocalScale(top ? engine::Vector3{-1.0f, -1.0f, 1.0f} : engine::Vector3{1.0f, 1.0f, 1.0f});
    t->SetPosition(p->GetTransform()->position() + BubbleOffset(top));
}

void MechDed::OnUse()
{
    Usable = false;
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    if (IsCube(p))
    {
        if (InputController* input = InputController::Instance())
            input->GlobalBlocked = true;
        SpeechBubble* bubble = CubeBubble.Get();
        if (!bubble)
            return;
        p->CurrentSpeechBubble = bubble;
        checkoutBubblePosition();
        // A token of 0 means not subscribed, so using the object again before the talk ends adds
        // no second callback.
        if (_endToken == 0)
        {
            // The callback holds a handle instead of a bare pointer, and does nothing if the
            // object can no longer be found.
            engine::Handle<MechDed> self(this);
            _endToken = bubble->OnGoingToEnd.Add([self] {
                if (MechDed* d = self.Get())
                    d->CubeBubbleEnds();
            });
        }
        bubble->GetGameObject()->SetActive(true);
        p->DropPendingTarget();
        p->SetTransition(Transition::PlayerTalking);
        return;
    }
    p->AnimationCall.Invoke("junkle_wave", true, 0.0f);
    Sound("juncle_wave");
    // The old token belongs to the old animator, so it is released before _body is replaced.
    StopListening(_body.Get(), _bodyToken);
    _body = CharacterUtils::GetCurrentAnimator();
    _bodyToken = ListenComplete(_body.Get(), this, &MechDed::PlayerCompleteHandle);
}

// The player's animator reports other animations too, so the name is checked against the
// dictionary's entry for the wave. Listening stops at the first match, which opens the bubble once
// per use.
void MechDed::PlayerCompleteHandle(engine::TrackEntry* entry)
{
    if (!entry || entry->AnimationName() != CharacterUtils::GetValueFromDictionary("junkle_wave"))
        return;
    StopListening(_body.Get(), _bodyToken);
    _bodyToken = 0;
    _body = nullptr;
    if (engine::GameObject* b = Bubble.Get())
        b->SetActive(true);
}

void MechDed::CubeBubbleEnds()
{
    if (InputController* input = InputController::Instance())
        input->GlobalBlocked = false;
    if (SpeechBubble* bubble = CubeBubble.Get(); bubble && _endToken)
        bubble->OnGoingToEnd.Remove(_endToken);
    // Back to 0 so that the next OnUse subscribes again.
    _endToken = 0;
    Usable = true;
}

} // namespace location2
