#pragma once
// One of a pair of portals: the girl walks in and steps out of the partner at its side of the walk
// graph; the cube head only sticks his head in, and it peeks out of the partner.

#include <string>

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class Edge;
class SoundHelperObject;
class Vertice;
class VerticeMovementMap;
namespace engine
{
class SkeletonAnimation;
struct SkeletonEvent;
class TrackEntry;
} // namespace engine

namespace location4
{

class Portal : public InteractableObject
{
    ENGINE_CLASS(Portal, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;

    // The partner shows the cube's head for a moment.
    void CubeOut();
    // Both animators play `animation` once.
    void PlayBoth(const std::string& animation, float mix = -1.0f);

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<VerticeMovementMap> MapToSet;
    engine::Handle<Edge> EdgeToSet;
    float EdgeTToSet = 0.0f;
    engine::Handle<Vertice> VerticeToSet;
    engine::Handle<Portal> NextPortal;
    std::string InAnimation;
    std::string OutAnimation;
    std::string CubeInAnimation;
    std::string CubeOutAnimation;
    std::string PortalIn;
    std::string PortalOut;
    std::string Idle;
    bool Turn = false;
    engine::Handle<engine::SkeletonAnimation> CurrentAnimator;
    engine::Handle<engine::SkeletonAnimation> EffectsAnimator;
    engine::Handle<engine::SkeletonAnimation> CubeheadAnimator;

private:
    void OnComplete(engine::TrackEntry* entry);
    void Rest();
    void ListenToBody();
    void StopListening();
    engine::Routine PortalDelay();

    engine::Handle<engine::SkeletonAnimation> _body;
    uint64_t _eventToken = 0;
    uint64_t _completeToken = 0;
};

} // namespace location4
