#pragma once
// Null-safe shorthands for what the market's objects ask of skeletons, sound players, the player
// and scene objects: a missing reference or a skeleton whose state is not built does nothing.

#include <string>
#include <string_view>

#include "engine/object/HandleType.h"
#include "engine/object/Handle.h"
#include "engine/skeleton/SkeletonComponent.h"

class SoundHelperObject;
namespace engine
{
class Collider2D;
class GameObject;
} // namespace engine

namespace InteractableObjects::Location3
{

engine::AnimationState* StateOf(engine::SkeletonComponent* s);
// Sets an animation on a track; `mix` >= 0 replaces the entry's blend.
engine::TrackEntry* Play(engine::SkeletonComponent* s, int track, std::string_view name, bool loop, float mix = -1.0f);
// Queues an animation behind the track's last entry.
engine::TrackEntry* Queue(engine::SkeletonComponent* s, int track, std::string_view name, bool loop, float delay,
                          float mix = -1.0f);
void PlayEmpty(engine::SkeletonComponent* s, int track, float mix);
void QueueEmpty(engine::SkeletonComponent* s, int track, float mix, float delay);
// Sets the animation and shows its last frame at the next update (it completes then).
void PlayAtEnd(engine::SkeletonComponent* s, int track, std::string_view name, float mix = 0.0f);
void ToEnd(engine::TrackEntry* entry);
void ClearTrack(engine::SkeletonComponent* s, int track);
void ClearTracks(engine::SkeletonComponent* s);
// Component state cleared, every track cleared, setup pose.
void ResetSkeleton(engine::SkeletonComponent* s);
// The current entry's animation on a track ("" when none).
std::string Current(engine::SkeletonComponent* s, int track);
// The length of an animation of the skeleton's data (0 when unknown).
float Length(engine::SkeletonComponent* s, std::string_view name);
// What remains of the current entry of a track: its length less its track time (0 when none).
float Remaining(engine::SkeletonComponent* s, int track);
// The length of the current entry's animation on a track (0 when none).
float CurrentLength(engine::SkeletonComponent* s, int track);
void HideSlot(engine::SkeletonComponent* s, std::string_view slot);

bool CubeActive();
// "<base>_cube" or "<base>_girl" by the player's current form.
std::string ByForm(std::string_view base);
void Sound(SoundHelperObject* s, const std::string& name);
void Loop(SoundHelperObject* s, const std::string& name, bool on);
// The abstract animation request to both bodies.
void Call(const std::string& key, bool toAnimator);
void SetActive(engine::GameObject* o, bool on);
void Enable(engine::Component* c, bool on);
// The creature's first accepted tap enters it into the collection book, once.
void CollectOnce(bool& collected, const std::string& picture, const char* id);
// Whether input is held by a panel or dialogue.
bool InputBlocked();
// A random whole number in [0, 100).
int Percent();
// An in-memory checkpoint through the save manager (nothing in a scene without one).
void Checkpoint();
// The skeleton of the player's current body (null without a player).
engine::SkeletonComponent* Body();

// One subscription to a skeleton's notices, removable from inside its own handler; the handler is
// skipped once its owner is gone.
class SkeletonListener
{
public:
    SkeletonListener() = default;
    SkeletonListener(const SkeletonListener&) = delete;
    SkeletonListener& operator=(const SkeletonListener&) = delete;
    ~SkeletonListener() { Remove(); }

    enum class Kind
    {
        Start,
        Complete,
        Event,
    };
    template <class T, class F>
    void Listen(engine::SkeletonComponent* skeleton, Kind kind, T* owner, F handler)
    {
        Remove();
        engine::AnimationState* st = StateOf(skeleton);
        if (!st)
            return;
        _skeleton = engine::Handle<engine::SkeletonComponent>(skeleton);
        _state = st;
        _kind = kind;
        engine::Handle<T> self(owner);
        if (kind == Kind::Event)
            _token = st->OnEvent.Add([self, handler](engine::TrackEntry* e, const engine::SkeletonEvent& ev) {
                if (T* o = self.Get())
                    handler(*o, e, &ev);
            });
        else
            _token = (kind == Kind::Start ? st->OnStart : st->OnComplete).Add([self, handler](engine::TrackEntry* e) {
                if (T* o = self.Get())
                    handler(*o, e, nullptr);
            });
    }
    void Remove();
    bool Active() const { return _token != 0; }

private:
    engine::Handle<engine::SkeletonComponent> _skeleton;
    engine::AnimationState* _state = nullptr;
    Kind _kind = Kind::Complete;
    uint64_t _token = 0;
};

} // namespace InteractableObjects::Location3
