#pragma once
// The passage the guard blocks: it opens only once he has fled.

#include "core/movement/ToWindowMove.h"
#include "engine/object/HandleType.h"

namespace InteractableObjects::Location3
{

class Guardian;

class ToWindow3 : public ToWindowMove
{
    ENGINE_CLASS(ToWindow3, ToWindowMove)

public:
    void OnMouseClick() override;
    void OnUse() override;

    engine::Handle<::InteractableObjects::Location3::Guardian> Guardian;
};

} // namespace InteractableObjects::Location3
