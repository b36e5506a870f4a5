#pragma once
// The talking-board minigame's panel: three stages, each a set of signs to be lit in a hidden
// order by holding the pointer's lens over them; a stage is won when all its signs are lit at once.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

namespace engine
{
class Animator;
class Image;
class SkeletonGraphic;
} // namespace engine

namespace InteractableObjects::Location7
{
class SpiritualBoard;
class ModalParticles;
} // namespace InteractableObjects::Location7

namespace InteractableObjects::Location7::SpiritualMinigame
{

class SpiritualPointer;
class SpiritualSign;

class SpiritualGame : public engine::Behaviour
{
    ENGINE_CLASS(SpiritualGame, engine::Behaviour)

public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Close();
    void OnSolved();
    // The final sequence is under way: the pointer takes no more presses.
    bool Closing() const { return _closing; }

    engine::Handle<engine::Animator> Animator;
    engine::Array<engine::Handle<engine::SkeletonGraphic>> Images;
    engine::Handle<InteractableObjects::Location7::SpiritualBoard> SpiritualBoard;
    engine::Handle<InteractableObjects::Location7::SpiritualMinigame::SpiritualPointer> SpiritualPointer;
    engine::Array<engine::Handle<SpiritualSign>> SignsFirst;
    engine::Array<engine::Handle<SpiritualSign>> SignsSecond;
    engine::Array<engine::Handle<SpiritualSign>> SignsThird;
    engine::Array<int> CorrectSignsFirst;
    engine::Array<int> CorrectSignsSecond;
    engine::Array<int> CorrectSignsThird;
    float FirstTime = 12.0f;
    float SecondTime = 12.0f;
    float ThirdTime = 12.0f;
    engine::Handle<engine::Image> CloseButtonImg;
    engine::Handle<InteractableObjects::Location7::ModalParticles> ModalParticles;

private:
    void StageSetUp();
    void SetMarks(int stage);
    int Stage() const;
    engine::Routine Particles();
    engine::Routine FinalSequence();
    engine::Routine ClosingRoutine();

    bool _closing = false;
    bool _setUp = false;
};

} // namespace InteractableObjects::Location7::SpiritualMinigame
