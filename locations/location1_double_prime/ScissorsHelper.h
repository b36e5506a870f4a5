#pragma once
// Puts the scissors graphic under the pointer while it is over the cutting area (hit by Raycaster,
// not by RaycasterIgnore), the system cursor elsewhere.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class EventSystem;
class GraphicRaycaster;
}

namespace location1pp
{

class ScissorsHelper : public engine::Behaviour
{
    ENGINE_CLASS(ScissorsHelper, engine::Behaviour)

public:
    void Update() override;
    bool Inside() const { return _inside; }

    engine::Handle<engine::Transform> _scissors;
    engine::Handle<engine::Transform> _canvas;
    engine::Handle<engine::GraphicRaycaster> Raycaster;
    engine::Handle<engine::GraphicRaycaster> RaycasterIgnore;
    engine::Handle<engine::EventSystem> EventSystem;

private:
    bool _inside = false;
};

} // namespace location1pp
