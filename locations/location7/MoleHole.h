#pragma once
// One hole of the mole minigame: its hammer and shadow, and the player's figure when it sits here.
// A press moves the figure here; a hammer whose hit window finds the figure here hits it.

#include "engine/interface/EventHandlers.h"
#include "engine/math/Vector2.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class Animator;
class RectTransform;
class SkeletonGraphic;
class TrackEntry;
} // namespace engine

namespace InteractableObjects::Location7::MoleMinigame
{

class MoleGame;

class MoleHole : public engine::Behaviour, public engine::PointerDownHandler
{
    ENGINE_CLASS(MoleHole, engine::Behaviour)

public:
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(engine::PointerEventData& e) override;

    void StartHammer();
    void StartHammerSlow() { StartHammer(); }
    void Reset();
    void OnOtherClick();
    void Win(bool last);

    engine::Handle<InteractableObjects::Location7::MoleMinigame::MoleGame> MoleGame;
    bool HasPlayer = false;
    engine::Handle<engine::Animator> HammerAnimator;
    engine::Handle<engine::Animator> ShadowAnimator;
    bool Animating = false;
    engine::Handle<engine::SkeletonGraphic> FakePlayer;
    bool ClickEnabled = true;

private:
    engine::Routine HammerAnimating();
    engine::Routine Appear();
    void Hit(float progress);
    void ResetAnimators();
    void ShowFigure(bool on);
    void OnFigureComplete(engine::TrackEntry* entry);

    bool _hited = false;
    bool _canBeHited = true;
    engine::Handle<engine::RectTransform> _rectTransform;
    engine::Vector2 _initPosition;
    engine::Handle<SoundHelperObject> soundHelper;
    bool _prepared = false;
};

} // namespace InteractableObjects::Location7::MoleMinigame
