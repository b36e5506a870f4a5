#pragma once
// A bubble blown by the bubble machine: it grows for about a second; a good one can then be boarded
// and rises with the player until the scene "GlobalMap" loads, a bad one shrinks away.

#include "core/interaction/InteractableObject.h"

namespace location1
{

class Bubble : public InteractableObject
{
    ENGINE_CLASS(Bubble, InteractableObject)

public:
    void OnUse() override;
    void Start() override;
    void OnMouseClick() override;
    bool Appeared() const { return _appeared; }

private:
    engine::Routine Grow();
    engine::Routine Dissappear();
    engine::Routine Up();

    bool _appeared = false;
};

} // namespace location1
