#pragma once
// The flower hanging out of reach: cut with the "Shank" from the third climbing place, it goes
// into the inventory; touched bare-handed up there it burns the girl.

#include "core/interaction/InteractableObject.h"
#include "engine/routine/Routine.h"

class AnMovementMainObject;
class SoundHelperObject;

namespace location2
{

class Flower : public InteractableObject
{
    ENGINE_CLASS(Flower, InteractableObject)

public:
    static constexpr const char* kCutter = "Shank";
    static constexpr int kPlace = 3;

    void Start() override;
    bool OnDropObject(InventoryObjectRef obj) override;
    void OnMouseClick() override;

    bool Taken() const { return _taken; }

    engine::Handle<::AnMovementMainObject> AnMovementMainObject;
    InventoryObjectRef ObjectToAdd;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine Cutting();
    bool OnPlace() const;

    bool _taken = false;
};

} // namespace location2
