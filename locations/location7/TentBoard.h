#pragma once
// What the fair's three tent boards share: the looks of the tent and its curtains, the gesture
// that opens a tent's panel, and the marks of a won tent. Each board keeps its own saved fields
// (its direct base stays InteractableObject, so saves keep them) and calls these.

#include <string>

#include "core/audio/SoundHelperObject.h"
#include "engine/object/Handle.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location7/Skeletons.h"

namespace engine
{
class Component;
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace InteractableObjects::Location7::tent
{

// Tent and curtains loop the dark ("off idle") or the lit ("idle") look.
void LoopIdle(engine::SkeletonAnimation* tent, engine::SkeletonAnimation* curtains, bool dark);
// Tent and curtains play `name` once.
void PlayBoth(engine::SkeletonAnimation* tent, engine::SkeletonAnimation* curtains, const char* name);
// A finished "turn on" leaves the tent lit.
void TentCompleted(engine::SkeletonAnimation* tent, engine::TrackEntry* entry);
// A finished "close" leaves the curtains shut with the won symbol; a finished "turn on" lit.
void CurtainsCompleted(engine::SkeletonAnimation* curtains, engine::TrackEntry* entry);
// The board's own 2D collider on or off.
void SetCollider(engine::Component* board, bool on);
// The player's gesture for `key`; the first completion on the body's skeleton after it opens the
// panel.
void OpenAfterGesture(const std::string& key, const engine::Handle<engine::GameObject>& minigame);
// The won tent's red lines and the hint journal's news.
void MarkWon(engine::GameObject* left, engine::GameObject* right);

// The board's completion handlers on its tent and its curtains.
template <class Board>
void Listen(Board& board)
{
    engine::Handle<Board> self(&board);
    if (engine::AnimationState* s = skeleton::State(board.Animator.Get()))
        s->OnComplete.Add([self](engine::TrackEntry* e) {
            if (Board* b = self.Get())
                TentCompleted(b->Animator.Get(), e);
        });
    if (engine::AnimationState* s = skeleton::State(board.CurtainsAnimator.Get()))
        s->OnComplete.Add([self](engine::TrackEntry* e) {
            if (Board* b = self.Get())
                CurtainsCompleted(b->CurtainsAnimator.Get(), e);
        });
}

// Tent and curtains switch on, with the board's sound.
template <class Board>
void SwitchOn(Board& board, const char* sound)
{
    PlayBoth(board.Animator.Get(), board.CurtainsAnimator.Get(), "turn on");
    if (SoundHelperObject* s = board.soundHelper.Get())
        s->OnSoundEvent(sound);
}

// The won tent closes its curtains at once, with the board's sound.
template <class Board>
void CloseCurtains(Board& board, const char* sound)
{
    skeleton::Play(board.CurtainsAnimator.Get(), 0, "close", false, 0.0f);
    if (SoundHelperObject* s = board.soundHelper.Get())
        s->OnSoundEvent(sound);
}

} // namespace InteractableObjects::Location7::tent
