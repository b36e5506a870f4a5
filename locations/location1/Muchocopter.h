#pragma once
// The flying machine that leaves the location: it shows up once the leaves are open, releases the
// flies of its list, counts the four flies that land on its branches, and then carries the girl
// off (the exit sequence, a fade, the transition scene).

#include "core/character/AnimationToAction.h"
#include "core/fsm/StateID.h"
#include "core/interaction/InteractableObject.h"
#include "engine/event/Event.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "persistence/services/PlaySessionEvents.h"

class SoundHelperObject;
namespace engine
{
class PlayableDirector;
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location1
{

class FlyDriver;
class Monument;

class Muchocopter : public InteractableObject
{
    ENGINE_CLASS(Muchocopter, InteractableObject)

public:
    Muchocopter();

    void OnUse() override;
    void Start() override;
    void OnMouseClick() override;

    void ShowUp();
    void HandleActivated(engine::TrackEntry* entry);
    void OnFlyOn(int i);
    void RegisterFly(int i);
    // The branch track that shakes when the fly with that index arrives.
    static int BranchTrack(int i);

    // Raised when the player uses the machine; the play-session log counts it.
    static inline engine::Event<>& CopterCompleted = PlaySessionEvents::CopterCompleted();

    engine::Array<bool> FlyOn;
    engine::Handle<engine::PlayableDirector> Director;
    engine::Handle<engine::SkeletonAnimation> Animator;
    AnimationToAction AnimationToActionComplete;
    engine::Array<engine::Handle<FlyDriver>> DriversToMakeActive;
    engine::Array<engine::Handle<engine::Transform>> DriversBranches;
    engine::Handle<engine::Transform> PlaceForPlayerCharacter;
    engine::Handle<engine::GameObject> FakeSeat;
    engine::Handle<location1::Monument> Monument;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<SoundHelperObject> MusicHelper;
    engine::Handle<SoundHelperObject> HoseHelper;
    engine::Handle<SoundHelperObject> StrekoHelper;
    engine::Handle<engine::GameObject> ToActivate;
    StateID CurrentState = StateID::ObjectInitial;
    engine::Handle<engine::GameObject> DemoObject;

private:
    void OnTrackComplete(engine::TrackEntry* entry);
    engine::Routine BlackGirl();
    engine::Routine Further(float t);

    bool _used = false;
};

} // namespace location1
