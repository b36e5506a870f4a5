#pragma once
// The device whose leaves stay locked until the control panel is solved. When every leaf is open it
// shows the flying machine, wakes the monument, signals news in the journal and swaps three
// interface objects.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace location1
{

class Leaf;
class Monument;
class Muchocopter;

class LeavesMachine : public engine::Behaviour
{
    ENGINE_CLASS(LeavesMachine, engine::Behaviour)

public:
    void OnEnable() override;
    void Activate();
    void OnLeafOpened(int l);
    // Whether `l` names an entry of LeavesOpened.
    bool HasLeaf(int l) const { return l >= 0 && static_cast<size_t>(l) < LeavesOpened.Length(); }

    bool Active = false;
    bool AllLeavesOpened = false;
    engine::Array<bool> LeavesOpened;
    engine::Array<engine::Handle<Leaf>> Leaves;
    engine::Handle<location1::Muchocopter> Muchocopter;
    engine::Handle<location1::Monument> Monument;
    engine::Array<engine::Handle<engine::SkeletonAnimation>> AnimatorsToActivate;
    engine::Handle<engine::SkeletonAnimation> Hose3;
    engine::Handle<engine::GameObject> UIGoToActivate;
    engine::Handle<engine::GameObject> UIGoToActivate2;
    engine::Handle<engine::GameObject> UIGoToDeactivate;
    engine::Handle<SoundHelperObject> SoundHelper;
};

} // namespace location1
