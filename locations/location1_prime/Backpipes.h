#pragma once
// The bagpipes: they play once the monument is gone, show drop arrows over their empty slots while
// an item is dragged, and show the items put into their four slots.

#include <string>

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace Location1_
{

class BackpipesSlot;
class Monument;

class Backpipes : public InteractableObject
{
    ENGINE_CLASS(Backpipes, InteractableObject)

public:
    void Start() override;
    void Update() override;
    void startAnimation();
    void SetSlot(int index, const std::string& key, bool state);
    void setArrows(bool state);
    bool ArrowsOn() const { return _arrowsOn; }

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Array<std::string> Slots;
    engine::Array<engine::Handle<BackpipesSlot>> SlotScripts;
    engine::Handle<::Location1_::Monument> Monument;
    engine::Handle<SoundHelperObject> SoundHelper;
    bool Started = false;
    bool Solved = false;

private:
    bool _arrowsOn = false;
};

} // namespace Location1_
