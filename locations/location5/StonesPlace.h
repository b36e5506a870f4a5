#pragma once
// The place where the cube head sets the stone down; the stone then stays there for good.

#include "core/inventory/HandObjectPlaceLightup.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

namespace engine
{
class Collider2D;
class GameObject;
} // namespace engine

namespace InteractableObjects::Location5
{

class SaveHelper53;

class StonesPlace : public HandObjectPlaceLightup
{
    ENGINE_CLASS(StonesPlace, HandObjectPlaceLightup)

public:
    void Start() override;
    void OnUse() override;

    engine::Handle<engine::GameObject> ToActivate;
    engine::Handle<engine::Collider2D> ToDeactivate;
    engine::Handle<SaveHelper53> SaveHelper;

private:
    void MakeStoneInert();
    engine::Routine InertNextFrame();
};

} // namespace InteractableObjects::Location5
