#pragma once
// One bank of the bridge: seats the falling stick it watches on its next free marker when both
// ends come close, and breaks a stick that came to rest elsewhere.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class SoundHelperObject;
namespace engine
{
class Collider2D;
}

namespace location6
{

class Bridge;
class BridgePart;
class Stick;

class BridgePartsAdjuster : public engine::Behaviour
{
    ENGINE_CLASS(BridgePartsAdjuster, engine::Behaviour)

public:
    void Start() override;
    void Update() override;
    void RegisterPart(BridgePart* part) { _currentlyOn = part; }
    int Current() const { return _current; }
    bool Full() const;

    engine::Array<engine::Handle<Stick>> PositionsToLook;
    engine::Array<engine::Handle<engine::GameObject>> ToEnable;
    engine::Array<engine::Handle<engine::GameObject>> EnableInTheEnd;
    engine::Array<engine::Handle<engine::Collider2D>> ToActivate;
    engine::Handle<location6::Bridge> Bridge;
    float RelatedDelta = 0.5f;
    engine::Handle<SoundHelperObject> soundHelper;

private:
    void ShowFilled(int i) const;
    void Finished() const;

    // Held by handle: the stick may break and go while watched.
    engine::Handle<BridgePart> _currentlyOn;
    int _current = 0;
};

} // namespace location6
