#pragma once
// The fair's arrival: with `Play` set, the autosave, the player's intro animation, the illusionist
// on the opened stage, the lights at the body's signal, the illusionist's dialogue and then the
// three tents lit two seconds apart; without it, the lit fair at once. It also owns the fair's
// tint materials and the routines that move them between the dark and the lit look.

#include <memory>

#include "engine/reflect/Array.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "locations/location7/Skeletons.h"

class SpeechBubble;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
struct SkeletonEvent;
} // namespace engine

namespace InteractableObjects::Location7
{

class Illusionist;
class Prikoluha1;
class SoftLight;
class Lights;
class MoleBoard;
class PuzzleBoard;
class SpiritualBoard;

class CutsceneIntro : public engine::Behaviour
{
    ENGINE_CLASS(CutsceneIntro, engine::Behaviour)

public:
    using MaterialRef = std::shared_ptr<engine::Material>;

    void Start() override;

    // ---- light staging ----
    engine::Routine firstStep(bool state, bool fast);
    engine::Routine secondStep(bool state, bool fast);
    engine::Routine thirdStep(bool state, bool fast);
    engine::Routine fourthStep(bool state, bool fast);
    engine::Routine fifthStep(bool state, bool fast);
    engine::Routine sixStep();
    void ShowCannonLight(bool onLoad);
    void TurnOffAll();

    engine::Handle<InteractableObjects::Location7::Illusionist> Illusionist;
    engine::Handle<engine::SkeletonAnimation> Curtains;
    engine::Handle<Prikoluha1> Prikoluha;
    engine::Handle<SoftLight> LightCannon1;
    engine::Handle<SoftLight> LightCannon2;
    engine::Handle<SoftLight> LightTotem1;
    engine::Handle<SoftLight> LightTotem2;
    engine::Handle<Lights> LightsLeft;
    engine::Handle<Lights> LightsMiddle;
    engine::Handle<Lights> LightsRight;
    engine::Handle<MoleBoard> Mole;
    engine::Handle<PuzzleBoard> Puzzle;
    engine::Handle<SpiritualBoard> Spirit;
    engine::Handle<engine::GameObject> IntroBubble;
    engine::Array<MaterialRef> FirstMatSkeleton;
    engine::Array<MaterialRef> SecondMatSkeleton;
    engine::Array<MaterialRef> ThirdMatSkeleton;
    MaterialRef FirstMatSprite;
    MaterialRef SecondMatSprite;
    MaterialRef ThirdMatSprite;
    engine::Handle<SpeechBubble> IllusionistBubble;
    bool Play = true;

private:
    engine::Routine delay();
    engine::Routine posDelay();
    engine::Routine afterBubbleIntro();
    void onEventIntro(engine::TrackEntry* entry, const engine::SkeletonEvent& e);
    void QuickSetUp();
    void SetDarkTint();
    // A gradual or instant change of a plain group (groups 1 and 5).
    engine::Routine PlainGroup(const engine::Array<MaterialRef>& group, const MaterialRef& sprite, bool state,
                               bool fast);
    // Groups 2 and 3: two elements of SecondMatSkeleton from `first` on, with the shared third.
    engine::Routine PairGroup(size_t first, bool state, bool fast);

    engine::Handle<engine::SkeletonAnimation> _eventBody;
    skeleton::Token _eventToken = 0;
};

} // namespace InteractableObjects::Location7
