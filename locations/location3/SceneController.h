/*
 * Runs the show as a chain of timed routines over several skeletons. HandleButton marks a button
 * as pressed and blocks the rest, the end of the press animation starts the matching episode, and
 * Finish unblocks the remaining buttons and counts the episode. The fourth count leads to
 * LastEpisode. Progress lives in saved flags, from which Start rebuilds the scene after a load.
 */
#pragma once
// The puppet show: the projector lights the castle, and each of the four show buttons plays its
// catastrophe once; after the fourth a flag rises with a ticket on it.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/routine/Routine.h"
#include "locations/location3/Location3Calls.h"

class SoundHelperObject;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
} // namespace engine

namespace InteractableObjects::Location3
{

class StagePlace;
class Ticket34;

class SceneController : public engine::Behaviour
{
    ENGINE_CLASS(SceneController, engine::Behaviour)

public:
    enum class EButtonType : int32_t
    {
        Dragon = 0,
        Tentacle = 1,
        Sword = 2,
        Meteor = 3,
    };

    SceneController();
    void Start() override;

    engine::Routine BeginProcess();
    void Begin();
    void SetBegin() { _begin = true; }
    void HandleButton(EButtonType type);
    void HandleButtonOver(EButtonType type);
    int Played() const { return _played; }

    engine::Handle<engine::SkeletonAnimation> Castle;
    engine::Handle<engine::SkeletonAnimation> EndEffect;
    engine::Handle<engine::SkeletonAnimation> Flag;
    engine::Handle<engine::SkeletonAnimation> Buttons;
    engine::Handle<engine::SkeletonAnimation> Catastroph;
    engine::Handle<engine::SkeletonAnimation> Fire;
    engine::Handle<engine::SkeletonAnimation> Ruins;
    engine::Handle<engine::SkeletonAnimation> Projector;
    engine::Handle<Ticket34> Ticket;
    engine::Handle<::InteractableObjects::Location3::StagePlace> StagePlace;
    // Button colliders, indexed by the EButtonType value: entry 2 belongs to Sword.
    engine::Array<engine::Handle<engine::Collider2D>> ToEnable;
    engine::Handle<SoundHelperObject> SoundHelper;
    bool ButtonsBlock = false;
    bool TicketTaken = false;
    bool _begin = false;

private:
    void ListenCastle();
    void EnableButtons(bool on);
    void EnableButton(size_t i, bool on);
    void Panic(float blend);
    void Finish();
    void ShowAtEnd(engine::SkeletonAnimation* s, int track, const char* name);
    engine::Routine Dragon();
    engine::Routine Tentacles();
    engine::Routine Fight();
    engine::Routine Meteor();
    engine::Routine LastEpisode();

    // Button index plus one, because track 0 of Buttons holds the shared base animation; Meteor
    // (3) therefore uses track 4.
    int _currentTrack = 0;
    // Counts finished episodes, while the four flags below are set at the press, so it can lag one
    // behind them.
    int _played = 0;
    bool _first = false;
    bool _second = false;
    // Doubles as the pressed flag of the Sword button and as the sign that no soldiers are left to
    // panic.
    bool _soldiersGone = false;
    bool _fourth = false;
    SkeletonListener _castle;
    SkeletonListener _button;
};

ENGINE_ENUM(SceneController::EButtonType, "InteractableObjects.Location3.SceneController+EButtonType", Dragon = 0,
            Tentacle = 1, Sword = 2, Meteor = 3)

} // namespace InteractableObjects::Location3
