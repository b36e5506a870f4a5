#pragma once
// The staged appearance of the main menu, once per menu object: after StartDelay the character
// plays its entrance ("Svetlyak_Appear" on track 1, then "Svetlyak_Idle" looping), the logo fades
// in, then each label in turn, its button becoming usable once the label is fully shown, and last
// the decorative images rise to their own opacities. Times are game seconds. Disabling the object
// during the appearance stops it for good.

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/reflect/Array.h"

class MainMenuButton;
namespace engine
{
class Image;
class SkeletonComponent;
class Text;
} // namespace engine

class MainMenuFadeIn : public engine::Behaviour
{
    ENGINE_CLASS(MainMenuFadeIn, engine::Behaviour)

public:
    bool Fading = false;
    engine::Handle<engine::Image> Logo;
    engine::Array<engine::Handle<engine::Text>> TextsFirst;
    // Button i belongs to label i.
    engine::Array<engine::Handle<MainMenuButton>> FirstButtons;
    engine::Array<engine::Handle<engine::Image>> ImagesSecond;
    engine::Array<float> ImagesSecondMax;
    engine::Handle<engine::SkeletonComponent> Animator;
    float StartDelay = 0.0f;
    float LogoFadeTime = 0.0f;
    float LogoDelay = 0.0f;
    float FirstFadeTime = 0.0f;
    float SeconFadeTime = 0.0f;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Opening();
    void ListenForEntranceEnd();

    bool _faded = false;
};
