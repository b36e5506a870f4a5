#pragma once
// A clip of the transform tween track. Besides its "template" (TransformTweenBehaviour values) it
// names scene transforms - "startLocation", "endLocation", "newParent" (references, resolved when the
// sequence is built) - and the sizes "StartSize" and "EndSize" ([x, y, z]).

#include "engine/math/Vector3.h"
#include "engine/sequencer/ClipAsset.h"

class TransformTweenClip : public engine::ClipAsset
{
public:
    void ReadFields(const nlohmann::json& data, const std::string& label) override;
    void PrepareState(engine::ClipState& state, engine::DataContext& context) const override;

    engine::Vector3 StartSize;
    engine::Vector3 EndSize;
};
