#pragma once
// The place where the cube head sets a carried object down. It glows (fades in) while the player
// carries an object that fits it on its screen, and can only be clicked while it glows.

#include <memory>
#include <string>
#include <vector>

#include "core/interaction/InteractableObject.h"
#include "engine/collections/StringToTransformDictionary.h"
#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

namespace engine
{
class Collider2D;
class Material;
class MeshRenderer;
class Sprite;
} // namespace engine
class SoundHelperObject;

class HandObjectPlaceLightup : public InteractableObject
{
    ENGINE_CLASS(HandObjectPlaceLightup, InteractableObject)

public:
    engine::Handle<engine::MeshRenderer> Renderer;
    // Used as the glow's material itself (not a copy): places sharing it glow together.
    std::shared_ptr<engine::Material> BaseMaterial;
    engine::Handle<engine::Transform> LookForTransform;
    // Item key to the transform under which that item is set down.
    engine::StringToTransformDictionary KeyToObjectHolder;
    float AppearTime = 0.5f;
    engine::Array<std::string> ToIgnore;
    engine::Array<std::string> Sounds;
    engine::Handle<SoundHelperObject> SoundHelper;
    std::string NewPutAnimation;
    std::string NewGrabAnimation;
    // Raised after a carried object has been handed to the put-down.
    engine::Event<> OnUseAction;
    engine::Array<std::shared_ptr<engine::Sprite>> NewUpCursor;
    engine::Array<std::shared_ptr<engine::Sprite>> NewDownCursor;

    void OnUse() override;
    void Start() override;
    void Update() override;
    void OnMouseOn() override;
    void OnMouseClick() override;
    void OnDestroy() override;
    void SetState(bool active);
    // A big item was lifted from this place (location places react).
    virtual void OnGrab() {}

    // The holder under which an item of `key` is set down; null when the place has none.
    engine::Transform* HolderFor(const std::string& key) const;
    // The walk map of the first vertex of the place's edge; null without an edge or map.
    VerticeMovementMap* ConnectedToMap() const { return Map(); }
    bool Glowing() const { return _enabled; }
    float GlowAlpha() const { return _baseCol.a; }

private:
    bool Fits() const;
    void WriteAlpha(float a);
    engine::Routine Appear();
    engine::Routine Dissappear();

    std::shared_ptr<engine::Material> _mat;
    engine::Color _baseCol = engine::Color::White();
    engine::Handle<engine::Collider2D> _collider;
    bool _enabled = false;
};
