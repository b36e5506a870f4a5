#pragma once
// The three locks and the figure of the form puzzle: when all three projectors aim at the same
// whole lock, the figure strikes and breaks it; the third broken lock breaks the glass and frees
// the amplifier, and the figure switches itself off.

#include <functional>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
}

namespace location1pp
{

class Projector;
class Radio;

class FormGame : public engine::Behaviour
{
    ENGINE_CLASS(FormGame, engine::Behaviour)

public:
    void Awake() override;
    void Start() override;
    // Projector `index` aims at `lockIndex` (-1: none).
    void SetSolved(int lockIndex, int index);

    static const char* LockAnimation(int lock);

    engine::Handle<location1pp::Radio> Radio;
    engine::Handle<SoundHelperObject> soundHelper;
    engine::Array<engine::Handle<Projector>> Projectors;
    engine::Array<engine::Handle<engine::GameObject>> Minigames;
    engine::Handle<engine::SkeletonAnimation> TopAnimator;
    engine::Handle<engine::SkeletonAnimation> LegsAnimator;
    engine::Handle<engine::SkeletonAnimation> BodyAnimator;
    engine::Handle<engine::SkeletonAnimation> LockAnimator;
    engine::Array<std::string> Animations;

    engine::Array<int> _locks;
    engine::Array<bool> _solved;
    bool _disabled = false;
    int _counter = 0;
    int _breakCounter = 0;
    int _onLoad = 0;

private:
    void EnsureArrays();
    void Break(int lock);
    void Figure(const std::string& name, bool loop);
    bool OnLockComplete(engine::TrackEntry* entry);
    void OnTopComplete(engine::TrackEntry* entry);

    engine::Array<int> _sceneLocks;
    engine::Array<bool> _sceneSolved;
};

} // namespace location1pp
