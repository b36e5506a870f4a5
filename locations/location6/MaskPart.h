#pragma once
// A part of the workbench panel (an eyes part or a face part): dragged by the first touch (or the
// pointer) and snapped onto its target when released near it.

#include "engine/interface/EventHandlers.h"
#include "engine/math/MathTypes.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/EnumInfo.h"

namespace engine
{
class RectTransform;
}

namespace location6::MaskWorkbenchUI
{

class MaskWorkbenchMinigame;

enum class PartType : int32_t
{
    Eyes = 0,
    Face = 1,
};
ENGINE_ENUM(PartType, "InteractableObjects.Location6.MaskWorkbenchUI.MaskPart+PartType", Eyes = 0, Face = 1)

enum class VisualType : int32_t
{
    Dragon = 0,
    Regular = 1,
    Gas = 2,
};
ENGINE_ENUM(VisualType, "InteractableObjects.Location6.MaskWorkbenchUI.MaskPart+VisualType", Dragon = 0, Regular = 1,
            Gas = 2)

class MaskPart : public engine::Behaviour, public engine::PointerDownHandler, public engine::PointerUpHandler
{
    ENGINE_CLASS(MaskPart, engine::Behaviour)

public:
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void Start() override;
    void Update() override;
    // A part held as the panel closes lets go.
    void OnDisable() override;
    virtual void Drop() = 0;

    engine::Handle<location6::MaskWorkbenchUI::MaskWorkbenchMinigame> MaskWorkbenchMinigame;
    float RightRange = 1.0f;
    PartType Type = PartType::Eyes;
    VisualType TypeOfVisual = VisualType::Regular;
    int Index = 0;

protected:
    // The press's world point: the first touch, else the pointer.
    static engine::Vector3 TouchPoint();
    // Snaps onto `target` when it is free and near, else goes home (leaving the target it held).
    void DropOn(engine::RectTransform* target, engine::Handle<MaskPart>& inserted, int& id, size_t childPosition);
    void Insert(engine::RectTransform* target, engine::Handle<MaskPart>& inserted, int& id, size_t childPosition);

    engine::Handle<engine::RectTransform> _rect;
    engine::Vector3 _initialPosition;
    bool _dragging = false;
    engine::Vector3 _offset;
};

} // namespace location6::MaskWorkbenchUI
