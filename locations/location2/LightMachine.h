/*
 * Declares a two-state light switch with paired members: one sprite, collider list, obstacle list
 * and button for each state. The public part is the object's life cycle, its use and the
 * completion flag; the routines that animate a change are private.
 */
#pragma once
// The light machine: its buttons switch which half of the house is lit; the dark half flickers and
// frightens the player back; completed, the screen flashes and the darkness and barriers go.

#include <memory>

#include "core/interaction/InteractableObject.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

class EdgeObstacle;
class SoundHelperObject;
namespace engine
{
class Collider2D;
class Material;
class SpriteRenderer;
} // namespace engine

namespace location2
{

class LightMachine : public InteractableObject
{
    ENGINE_CLASS(LightMachine, InteractableObject)

public:
    // Seconds for which Fright keeps input blocked.
    static constexpr double kFrightBlock = 6.0;

    void Start() override;
    void OnEnable() override;
    void OnUse() override;

    bool AllComplete() const { return _allComplete; }
    // Use this to finish the machine: besides the flag it stops the flicker and plays the ending.
    void SetAllComplete(bool complete);

    engine::Handle<engine::SpriteRenderer> Darkness1;
    engine::Handle<engine::SpriteRenderer> Darkness2;
    std::shared_ptr<engine::Material> LightBulbMaterial;
    // True turns on the FistState and FirstState lists, UpButton and Darkness1; false turns on
    // their counterparts.
    bool FirstLightState = true;
    engine::Array<engine::Handle<engine::Collider2D>> FistStateActiveColliders;
    engine::Array<engine::Handle<engine::Collider2D>> SecondStateActiveColliders;
    engine::Array<engine::Handle<EdgeObstacle>> FirstStateActiveObstacles;
    engine::Array<engine::Handle<EdgeObstacle>> SecondStateActiveObstacles;
    int BlinkMin = 1;
    int BlinkMax = 3;
    // Bounds in seconds for the random pause before each burst; BlinkMin and BlinkMax bound the
    // number of blinks in it.
    float BlinkMinTime = 3.0f;
    float BlinkMaxTime = 6.0f;
    float BlinkTimeMinus = 0.0f;
    engine::Handle<engine::GameObject> UpButton;
    engine::Handle<engine::GameObject> DownButton;
    engine::Handle<engine::SpriteRenderer> White;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine Press();
    engine::Routine Fade();
    engine::Routine Flicker();
    engine::Routine Burst();
    engine::Routine Fright();
    engine::Routine Complete();
    void SwitchObjects();
    void ShowButtons();
    void SetRemoveValue(float v);
    void SetDarkAlpha(float first);
    void DisableBarriers();

    // Runtime copies of LightBulbMaterial, null if that is not set, so their users test them
    // first.
    std::shared_ptr<engine::Material> _dark1;
    std::shared_ptr<engine::Material> _dark2;
    bool _allComplete = false;
};

} // namespace location2
