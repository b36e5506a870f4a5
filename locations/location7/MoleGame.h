/*
 * Declares the panel that owns the flow of rounds, while each MoleHole owns its hammer and figure.
 * Holes ask clickEnable before taking a press and report back through OnHoleClicked and OnDamage;
 * the panel drives them with StartHammer, Reset and Win. Progress lies in the board's State and
 * not here, so a replayed round does not undo the ones already won.
 */
#pragma once
// The mole minigame's panel: the player's figure sits in a hole and hides from falling hammers by
// moving to another hole. Three rounds of fixed length; a hit restarts the round, surviving the
// third wins the tent.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"
#include "locations/location7/MoleGameStage.h"

class SoundHelperObject;
namespace engine
{
class Animator;
class Image;
class SkeletonGraphic;
class Text;
} // namespace engine

namespace InteractableObjects::Location7
{
class MoleBoard;
class ModalParticles;
} // namespace InteractableObjects::Location7

namespace InteractableObjects::Location7::MoleMinigame
{

class MoleHole;

class MoleGame : public engine::Behaviour
{
    ENGINE_CLASS(MoleGame, engine::Behaviour)

public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Close();
    void OnHoleClicked();
    void OnDamage();
    void OnSolved();

    bool clickEnable() const { return _clickEnable; }
    // Shut by a hole when it takes a press and opened again once the figure has appeared there, so
    // that moves do not overlap.
    void SetClickEnable(bool on) { _clickEnable = on; }

    engine::Handle<engine::Animator> AnimatorMove;
    // Indexed by the board's State, so it needs three entries, one per round.
    engine::Array<MoleGameStage> Stages;
    engine::Handle<InteractableObjects::Location7::MoleBoard> MoleBoard;
    engine::Array<engine::Handle<MoleHole>> Holes;
    engine::Handle<engine::Image> TimeShowerImage;
    engine::Array<engine::Handle<engine::GameObject>> StageShowersBackground;
    engine::Array<engine::Handle<engine::GameObject>> StageShowers;
    float SchemeTime = 4.0f;
    // Patterns for the third round; entry i tells whether hole i of Holes is struck.
    engine::Array<bool> FirstScheme;
    engine::Array<bool> SecondScheme;
    engine::Array<bool> ThirdScheme;
    engine::Handle<engine::Text> CountDownText;
    engine::Handle<engine::Text> CountDownNumber;
    engine::Handle<InteractableObjects::Location7::ModalParticles> ModalParticles;
    engine::Handle<engine::Image> CloseImage;
    engine::Handle<engine::SkeletonGraphic> Animator;

private:
    void RoundSetUp();
    engine::Routine CountDown();
    engine::Routine Game();
    engine::Routine ThirdStageGame();
    engine::Routine Round(bool third);
    engine::Routine Restart();
    engine::Routine roundPassed();
    engine::Routine GameSolved();
    engine::Routine Closing();
    void ResetHoles();
    void ShowCountDownPanel(bool on);
    void StartOneHammer();
    int State() const;

    float _hammersTime = 0.0f;
    float _hammersSchemeTime = 0.0f;
    // The limit on single hammers falling at once, not their present number; Round raises it over
    // time.
    int _currentlyActiveHammers = 1;
    bool _clickEnable = true;
    engine::Handle<SoundHelperObject> soundHelper;
    bool _closing = false;
    // Set at the first enable, so the sound helper is looked up just once.
    bool _opened = false;
};

} // namespace InteractableObjects::Location7::MoleMinigame
