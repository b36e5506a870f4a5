#pragma once
// The crawl-through passage to the grandfather's screen: only the girl fits; the cube head tries
// and gives up. After the girl's crawl the screen fades, the autosave is written and the screens
// are swapped. Input stays globally blocked until the grandfather's greeting releases it.

#include "core/movement/NoStateWindowMove.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location2
{

class MechDed;

class MoveToDed : public NoStateWindowMove
{
    ENGINE_CLASS(MoveToDed, NoStateWindowMove)

public:
    void OnUse() override;
    void OnMouseClick() override;

    engine::Handle<Edge> ConnectedToEdgeForCube;
    float EdgeTForCube = 0.0f;
    engine::Handle<Edge> ConnectedToEdgeForGirl;
    float EdgeTForGirl = 0.0f;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<SoundHelperObject> CameraSoundHelper;
    // The grandfather behind the passage: once his greeting has played, nothing over there would
    // lift the crawl's block again.
    engine::Handle<location2::MechDed> MechDed;

private:
    void OnBodyComplete(engine::TrackEntry* entry);
    void Sound(const char* name);
    void SwitchAmbience();
    void MarkFadeAsOwn();
    void ReleaseIfGreeted();

    engine::Handle<engine::SkeletonAnimation> _listened;
    uint64_t _completeToken = 0;
    bool _cubeTry = false;
    // Whether the greeting had already played when this crawl started: the crawl enables the
    // grandpa's screen, whose first enabling marks the greeting as played before it has run.
    bool _greetedBefore = false;
    uint64_t _ambienceToken = 0;
};

} // namespace location2
