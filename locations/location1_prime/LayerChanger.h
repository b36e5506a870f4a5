#pragma once
// Puts the player behind the bagpipes before a slot is worked and back in front when a walk
// begins there; the cube head steps round with an animation, the girl at once.

#include "core/character/PlayerCharacter.h"
#include "engine/event/Event.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
class InteractableObject;

namespace Location1_
{

class LayerChanger : public engine::Behaviour
{
    ENGINE_CLASS(LayerChanger, engine::Behaviour)

public:
    void Awake() override;
    void Start() override;
    void Update() override;
    void Change();
    void ChangeForward();
    void FlipBackEnds();

    bool Changed = false;
    engine::Event<> OnFlipEnds;
    engine::Handle<engine::Transform> Volynka;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    void StepRound();
    void PlaceVolynka(bool behind);
    engine::Routine PlaceVolynkaLater(bool behind);
    engine::Routine BackToTheWalk();

    engine::Handle<::InteractableObject> _rememberTarget;
    int _rememberEdge = 0;
    float _rememberEdgeT = 0.0f;
    PlayerMoveType _rememberMoveType = PlayerMoveType::Free;
    bool _goingForward = false;
    float _volynkaRestDepth = 0.0f;
};

} // namespace Location1_
