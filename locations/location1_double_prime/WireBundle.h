#pragma once
// One bundle of three wires with its three lights; the shining light tells which wire to cut.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

namespace engine
{
class SkeletonGraphic;
}

namespace location1pp
{

class WiresGame;

class WireBundle : public engine::Behaviour
{
    ENGINE_CLASS(WireBundle, engine::Behaviour)

public:
    void ResetState();
    void HandleCut(int index);
    // The wire to cut for the shining light.
    int RightWire() const;
    int CutIndex() const { return _cutIndex; }
    void SetCutIndex(int index) { _cutIndex = index; }

    engine::Array<engine::Handle<engine::SkeletonGraphic>> LightAnimators;
    engine::Array<engine::Handle<engine::SkeletonGraphic>> RopeAnimators;
    float CompletionTime = 0.0f;
    int Index = 0;
    engine::Handle<location1pp::WiresGame> WiresGame;
    int CurrentLightPosition = 0;
    engine::Array<int> RightPositions;

private:
    int _cutIndex = 0;
};

} // namespace location1pp
