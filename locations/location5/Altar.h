#pragma once
// The altar with its three fire pots: the fires change their look with the row's song, and when
// all three burn while the row sings song 3 the frozen wolf's ice melts and the wolf is freed.

#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class SoundHelperObject;
namespace engine
{
class GameObject;
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace InteractableObjects::Location5
{

class SingersProcess;
class Wolf;

class Altar : public engine::Behaviour
{
    ENGINE_CLASS(Altar, engine::Behaviour)

public:
    void Start() override;
    bool CheckFire(int index) const;
    int ActiveFire() const;
    void HandleFire(int index);
    void OnSingers(bool allAgree, int song);
    void OnComplete(engine::TrackEntry* entry);
    bool Solved() const { return _solved; }

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::SkeletonAnimation> WolfAnimator;
    engine::Array<std::string> OffIdle;
    engine::Array<std::string> RegularIdle;
    engine::Array<std::string> ShamanIdle;
    engine::Array<std::string> SleepIdle;
    engine::Array<std::string> DiscoIdle;
    engine::Array<std::string> OnAnimation;
    engine::Array<std::string> Sounds;
    engine::Handle<SingersProcess> SingerProcess;
    engine::Handle<Wolf> ToActivateOnSolve;
    engine::Handle<engine::GameObject> TipsToActivate;
    engine::Handle<engine::GameObject> TipsToActivate2;
    engine::Handle<engine::GameObject> TipsToDeactivate;

private:
    void FireLook(int fire, int song);
    void CheckWin();
    void FreeWolf();

    int _rememberSongIndex = 0;
    engine::Array<bool> _fireActive;
    bool _solved = false;
    int _lastIndex = -1;
};

} // namespace InteractableObjects::Location5
