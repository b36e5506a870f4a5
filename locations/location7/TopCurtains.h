#pragma once
// A minigame panel's top curtains: once opened or closed they hold that look.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class SkeletonGraphic;
class TrackEntry;
} // namespace engine

namespace InteractableObjects::Location7::MoleMinigame
{

class TopCurtains : public engine::Behaviour
{
    ENGINE_CLASS(TopCurtains, engine::Behaviour)

public:
    void Start() override;

    engine::Handle<engine::SkeletonGraphic> Animator;

private:
    void OnComplete(engine::TrackEntry* entry);
};

} // namespace InteractableObjects::Location7::MoleMinigame
