#pragma once
// A firefly hovering in the yard: tapped, it makes a short flight, and the cube holding the jar
// at rest on the watched spot catches it at the flight's catch moment.

#include <string>

#include "core/interaction/InteractableObject.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
class Vertice;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
struct SkeletonEvent;
class TrackEntry;
} // namespace engine

namespace location2
{

class FireFly : public InteractableObject
{
    ENGINE_CLASS(FireFly, InteractableObject)

public:
    static constexpr const char* kJarAtRest = "Location 2_1 - 09 - glass_idle";

    void Start() override;
    void OnMouseOn() override;
    void OnMouseClick() override;

    void HandleAnimationEvent(engine::TrackEntry* entry, const engine::SkeletonEvent& e);

    std::string GlassJarKey;
    engine::Handle<engine::GameObject> ConnectedToVertice;
    engine::Handle<engine::SkeletonAnimation> AnimatorFireFly;
    engine::Handle<engine::SkeletonAnimation> AnimatorFly;
    engine::Handle<engine::Collider2D> Collider;
    float MinIdleInterrupt = 2.0f;
    float MaxIdleInterrupt = 5.0f;
    engine::Handle<::Vertice> VerticeToWatch;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine Idle();
    engine::Routine Fly();
    engine::Routine Catch();
    bool CanCatch() const;
    void Unsubscribe();

    std::string _catchEvent = "start_cube_catch";
    uint64_t _eventToken = 0;
};

} // namespace location2
