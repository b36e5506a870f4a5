#pragma once
// One leaf of the bamboo panel: a tap turns it (and the leaves coupled to it) one position on;
// water passes it when it stands at its right position.

#include <string>

#include "engine/interface/EventHandlers.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class SkeletonGraphic;
}

namespace location6::BambooUI
{

class BambooMinigame;

class Leaf : public engine::Behaviour, public engine::PointerClickHandler
{
    ENGINE_CLASS(Leaf, engine::Behaviour)

public:
    void Awake() override;
    void OnPointerClick(engine::PointerEventData& e) override;
    // The tap itself, as the panel receives it.
    void Tap();

    // Back to the designer's position and angle.
    void CheckoutStart();
    void CheckoutAnimation(bool fromStart);
    void NextState();
    void RotateLeaf(bool main);
    bool Right() const { return StartingState == RightPosition; }
    bool Connected() const { return _connected; }
    void Disconnect();

    // The resting angle of a position: 90 - 45 s, a turn into 4 ending at -91.
    static float Angle(int state, bool afterTurn);

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<location6::BambooUI::BambooMinigame> BambooMinigame;
    int StartingState = 0;
    engine::Array<engine::Handle<Leaf>> ConnectedLeaves;
    engine::Handle<Leaf> LeftLeaf;
    int RightPosition = 0;
    std::string JustConnect;
    std::string DropConnect;
    engine::Handle<engine::SkeletonGraphic> Animator;

private:
    engine::Routine rotation(bool main);
    void ShowWater(const std::string& animation);

    engine::Handle<engine::Transform> _rect;
    bool _connected = false;
    int _rememberStart = 0;
    // The designer's start was taken: a leaf first created after a load keeps it.
    bool _startRemembered = false;
};

} // namespace location6::BambooUI
