#pragma once
// The pond: stirred by the wave machine into three strengths; a mug dipped in it comes out full
// with the strength of that moment.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/reflect/EnumInfo.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace Location1_
{

class WaveSwitcher;

class Water : public InteractableObject
{
    ENGINE_CLASS(Water, InteractableObject)

public:
    enum class WaterState : int32_t
    {
        Default = 0,
        State1 = 1,
        State2 = 2,
        State3 = 3,
    };

    void Start() override;
    bool OnDropObject(InventoryObjectRef item) override;
    void OnDropReached(InventoryObjectRef item) override;
    void SwitchState(WaterState state);
    void LoadState(WaterState state);
    void OnComplete(engine::TrackEntry* entry);

    engine::Handle<::Location1_::WaveSwitcher> WaveSwitcher;
    engine::Array<InventoryObjectRef> MugsFull;
    engine::Handle<engine::SkeletonAnimation> Animator;
    WaterState CurrentState = WaterState::Default;
    engine::Handle<SoundHelperObject> SoundHelper;
};

ENGINE_ENUM(Water::WaterState, "Location1_.Water+WaterState", Default = 0, State1 = 1, State2 = 2, State3 = 3)

} // namespace Location1_
