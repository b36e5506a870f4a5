#pragma once
// The market's tests: the location kit's scene with the bodies' market keys, and small makers for
// the skeletons (with slots) and sound players of the market's objects.

#include <initializer_list>
#include <string>
#include <vector>

#include "core/audio/SoundHelperObject.h"
#include "core/inventory/InventoryObject.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/locations/support/LocationFixture.h"

class EdgeObstacleDelayed;
namespace engine
{
class BoxCollider2D;
}
namespace InteractableObjects::Location3
{
class Trader;
}

namespace location3_tests
{

using location_tests::StandInAnimation;

class Location3Fixture : public location_tests::LocationFixture
{
protected:
    std::vector<location_tests::BodyKey> BodyAnimations() const override;

    // A skeleton on a new active object playing nothing, with these animations and slots (each
    // slot shows an attachment of its own name and also holds the `attachments`).
    engine::SkeletonAnimation* Skel(const std::string& object, const std::vector<StandInAnimation>& animations,
                                    std::initializer_list<const char*> slots = {},
                                    std::initializer_list<const char*> attachments = {});
    SoundHelperObject* Sounds(const std::string& object);
    static int Count(const SoundHelperObject* helper, const std::string& name);
    static bool Requested(const SoundHelperObject* helper, const std::string& name) { return Count(helper, name) > 0; }
    static bool SlotShown(engine::SkeletonComponent* s, const char* slot);
    static std::string Playing(engine::SkeletonComponent* s, int track = 0);
    static std::string Playing(PlayerShell* body) { return body->CurrentAnimationName(); }
    void StepSeconds(double seconds);
    // An item of that key put into the player's inventory; whether the inventory holds one.
    InventoryObjectRef Item(const std::string& key);
    bool Holds(const std::string& key) const;
    // A walk map of straight edges through vertices at these x positions (y 0), in order.
    VerticeMovementMap* MakeLineMap(const std::string& name, const std::vector<float>& xs);

    // The trader with his skeleton, sounds, walkway obstacle (edge 1 of the map), the safe's
    // collider and his chase spot, his saved transition set; not started.
    InteractableObjects::Location3::Trader* MakeTrader(Transition saved = Transition::ObjectInitial);

    InteractableObjects::Location3::Trader* trader = nullptr;
    engine::SkeletonAnimation* traderSkeleton = nullptr;
    SoundHelperObject* traderSounds = nullptr;
    EdgeObstacleDelayed* obstacle = nullptr;
    engine::BoxCollider2D* safeCollider = nullptr;
    engine::BoxCollider2D* traderCollider = nullptr;

    // A saved field by name, written as a restore writes it and read as a checkpoint reads it.
    template <class V>
    static V Saved(const engine::Component* c, const char* name)
    {
        const engine::FieldInfo* field = c->GetClass().FindField(name);
        EXPECT_TRUE(field) << name;
        return field ? field->Get(c).Get<V>() : V{};
    }
    template <class V>
    static void Restore(engine::Component* c, const char* name, V value)
    {
        const engine::FieldInfo* field = c->GetClass().FindField(name);
        EXPECT_TRUE(field && field->Set(c, engine::Value::From(value))) << name;
    }
};

} // namespace location3_tests
