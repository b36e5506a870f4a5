#pragma once
// The market's arrival: on the first entry the heroes fly in, the trader and the lady talk, the
// safe reacts once, and the trader starts his idle life; every later start puts the scene into its
// after-intro poses. The arrival autosave runs beside the intro.

#include "engine/object/HandleType.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "locations/location3/Location3Calls.h"

class SoundHelperObject;
class SpeechBubble;
namespace engine
{
class SkeletonAnimation;
}

namespace InteractableObjects::Location3
{

class Trader;

class Location3IntroCutscene : public engine::Behaviour
{
    ENGINE_CLASS(Location3IntroCutscene, engine::Behaviour)

public:
    void Start() override;

    engine::Vector3 PlayerStartPosition;
    engine::Vector3 FakePlayerStartPosition;
    engine::Handle<engine::SkeletonAnimation> FakePlayer;
    engine::Handle<engine::SkeletonAnimation> Trader;
    engine::Handle<engine::SkeletonAnimation> Dama;
    engine::Handle<engine::SkeletonAnimation> Safe;
    engine::Handle<::InteractableObjects::Location3::Trader> TraderS;
    engine::Handle<::SpeechBubble> DamaBubble;
    engine::Handle<::SpeechBubble> TraderBubble;
    engine::Handle<SoundHelperObject> SoundHelper;
    bool Play = false;

    // Where the intro puts the player while the machine lands.
    static constexpr float kArrivalX = -50.0f;
    // A player saved left of this (at the arrival point) is brought to the start point.
    static constexpr float kMoveBelowX = -25.0f;

private:
    engine::Routine Intro();
    void Skipped();
    void PlaceFakePlayer();
    void OnTraderEvent();

    SkeletonListener _safeHandler;
};

} // namespace InteractableObjects::Location3
