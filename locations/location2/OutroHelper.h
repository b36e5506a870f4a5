#pragma once
// The last fade to black of the house, behind which the next transition scene loads.

#include "engine/object/Behaviour.h"

namespace location2
{

class OutroHelper : public engine::Behaviour
{
    ENGINE_CLASS(OutroHelper, engine::Behaviour)

public:
    static constexpr const char* _next_scene = "CutsceneGoToLocation3";

    void Start() override;

private:
    uint64_t _fadeToken = 0;
};

} // namespace location2
