#pragma once
// One of the three projectors of the form puzzle. Switched on by the laser board, a tap opens its
// dial panel; the dial's angle is kept here so the projector shows it after a load.

#include <string>

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class SpriteRenderer;
}

namespace location1pp
{

class Form;
class FormGame;

class Projector : public InteractableObject
{
    ENGINE_CLASS(Projector, InteractableObject)

public:
    void Start() override;
    void OnUse() override;
    void Activate();
    void SetSolved(int lockIndex);
    void OnSolved() { Active = false; }
    bool Activated() const { return _activate; }

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<Form> Minigame;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Array<engine::Handle<engine::SpriteRenderer>> ToActivate;
    std::string Bone;
    engine::Handle<location1pp::FormGame> FormGame;
    int Index = 0;
    float Angle = 0.0f;

private:
    void Light(float alpha);
    engine::Routine FadeIn();

    bool _solved = false;
    bool _activate = false;
};

} // namespace location1pp
