#pragma once
// The column of the future: mending it shows the column in the past and the present.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location4
{

class Column : public InteractableObject
{
    ENGINE_CLASS(Column, InteractableObject)

public:
    void OnMouseClick() override;
    void OnUse() override;

    engine::Handle<engine::GameObject> ColumnFromPast;
    engine::Handle<engine::GameObject> ColumnFromPresent;
    engine::Handle<engine::SkeletonAnimation> Animator;

private:
    void OnComplete(engine::TrackEntry* entry);

    // The registration of the pending completion handler (0: none).
    uint64_t _listening = 0;
};

} // namespace location4
