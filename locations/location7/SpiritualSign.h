#pragma once
// One sign of the talking board: lit once the pointer's lens has stayed on it long enough, then
// fading to a quarter and going out after the stage's lifetime.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class Image;
}

namespace InteractableObjects::Location7::SpiritualMinigame
{

class SpiritualPointer;

class SpiritualSign : public engine::Behaviour
{
    ENGINE_CLASS(SpiritualSign, engine::Behaviour)

public:
    void Start() override;
    void Update() override;

    void Reset();
    // The lens is on the sign this frame; true on the frame the sign lights.
    bool PointerWasClose();
    void PointerWasntClose();

    engine::Handle<engine::Transform> Transform;
    engine::Handle<InteractableObjects::Location7::SpiritualMinigame::SpiritualPointer> SpiritualPointer;
    engine::Handle<engine::Image> Image;
    bool Registered = false;
    float WholeTime = 0.0f;
    float CorrectTime = 2.0f;

private:
    void SetAlpha(float alpha);
    float MaxTime() const;

    float _closeTime = 0.0f;
    engine::Handle<SoundHelperObject> soundHelper;
};

} // namespace InteractableObjects::Location7::SpiritualMinigame
