/*
 * Declares a lamp whose lasting state is one flag, _activated, beside handles to the objects it
 * changes; the private routines and helpers are the stages between OnUse and the burnt grass.
 */
#pragma once
// The yard's lamp: given the jar with five fireflies it lights and burns away the grass over the
// mole holes.

#include <string>

#include "core/interaction/InteractableObject.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location2
{

class GlassJar;
class Holes;
class MoleHole;

class LightBulb : public InteractableObject
{
    ENGINE_CLASS(LightBulb, InteractableObject)

public:
    void Start() override;
    void OnUse() override;
    void OnMouseOn() override;
    void OnMouseClick() override;

    void CheckoutSave();
    void OnCompleteAnimation(engine::TrackEntry* entry);
    // Turns true during OnUse, before the bulb has lit or the grass has burnt, so it means "jar
    // given" and not "grass gone".
    bool Activated() const { return _activated; }

    std::string GlassJarKey;
    engine::Handle<location2::Holes> ConnectedHoles;
    engine::Handle<engine::SkeletonAnimation> AnimatorBulb;
    engine::Array<engine::Handle<engine::SkeletonAnimation>> GrassAnimators;
    engine::Array<engine::Handle<engine::GameObject>> Fireflies;
    // Hides the type of the same name inside the class, so member code writes location2::MoleHole
    // when it means the type.
    engine::Handle<location2::MoleHole> MoleHole;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine LampGlass();
    engine::Routine Burn();
    void HideGrass();
    void ShowFireflies(bool on);
    void MoveTowardsViewer(float dz);

    bool _activated = false;
};

} // namespace location2
