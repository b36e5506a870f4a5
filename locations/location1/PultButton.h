#pragma once
// One of the control panel's four levers. A pull registers only when the lever's own animation
// completes; lever 3 of the panel resets the others through OnWrongUse.

#include <memory>
#include <string>

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/reflect/EnumInfo.h"

class SoundHelperObject;
namespace engine
{
class PlayableDirector;
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location1
{

class ControlPult;

enum class LeverActivationType : int32_t
{
    Animation = 0,
    Cutscene = 1,
};
ENGINE_ENUM(LeverActivationType, "PultButton+LeverActivationProbe+ActivationType", Animation = 0, Cutscene = 1)

class PultButton : public InteractableObject
{
    ENGINE_CLASS(PultButton, InteractableObject)

public:
    // How one form pulls the lever.
    class LeverActivationProbe
    {
        ENGINE_RECORD(LeverActivationProbe)
    public:
        using ActivationType = LeverActivationType;
        ActivationType TypeOfActivation = ActivationType::Animation;
        float LeverDelay = 0.0f;
        engine::Handle<engine::PlayableDirector> Director;
        std::string Animation;
    };

    void Start() override;
    void OnUse() override;
    void OnMouseClick() override;
    void OnWrongUse();
    void HandleCompleted(engine::TrackEntry* entry);
    engine::Routine AnimationAct();

    // "Lever_n" or "CUBEHEAD_Lever_n", n = Num + 1.
    std::string LeverAnimation(bool cube) const;

    engine::Handle<ControlPult> ConnectedPult;
    int Num = 0;
    engine::Handle<engine::SkeletonAnimation> Animator;
    bool WasActivated = false;
    std::shared_ptr<LeverActivationProbe> LeverGirlActivation;
    std::shared_ptr<LeverActivationProbe> LeverCubeheadActivation;
    engine::Handle<SoundHelperObject> SoundHelper;
    bool WrongSound = false;

private:
    const LeverActivationProbe* Probe() const;
};

} // namespace location1
