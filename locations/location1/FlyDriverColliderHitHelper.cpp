/*
 * Turns a physical strike into a tap on whichever targets are set, then retires the zone. Solid
 * contacts and trigger contacts both end in Hit, so the collider may be of either kind.
 * `WasHitted` is saved, and Start uses it to switch the collider off again after a load.
 */
#include "locations/location1/FlyDriverColliderHitHelper.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/scene/SceneManager.h"
#include "locations/location1/FlyDriver.h"
#include "locations/location1/FlyDriverBox.h"
#include "locations/location1/ManyEyedMonsterMouse.h"

namespace location1
{

ENGINE_DEFINE_CLASS(FlyDriverColliderHitHelper, "InteractableObjects.Location1.FlyDriverColliderHitHelper")
{
    builder.Field("FlyDriver", &FlyDriverColliderHitHelper::FlyDriver);
    builder.Field("FlyDriverBox", &FlyDriverColliderHitHelper::FlyDriverBox);
    builder.Field("ManyEyedMonsterMouse", &FlyDriverColliderHitHelper::ManyEyedMonsterMouse);
    builder.Field("HitEffectPrefab", &FlyDriverColliderHitHelper::HitEffectPrefab).DontSave();
    builder.Field("SoundHelper", &FlyDriverColliderHitHelper::SoundHelper);
    builder.Field("WasHitted", &FlyDriverColliderHitHelper::WasHitted);
}

void FlyDriverColliderHitHelper::Start()
{
    if (WasHitted)
        if (auto* c = GetComponent<engine::Collider2D>())
            c->SetEnabled(false);
}

void FlyDriverColliderHitHelper::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    if (engine::Transform* t = collision.transform())
        Hit(t->position());
}

void FlyDriverColliderHitHelper::OnTriggerEnter2D(engine::Collider2D* other)
{
    if (other)
        Hit(other->GetTransform()->position());
}

void FlyDriverColliderHitHelper::Hit(engine::Vector3 striker)
{
    // Each target still applies its own tap rules: a fly that has arrived ignores this, and a box
    // whose leaves are not open merely peeks. The zone is used up in either case.
    if (location1::FlyDriver* f = FlyDriver.Get())
        f->OnMouseClick();
    if (location1::ManyEyedMonsterMouse* m = ManyEyedMonsterMouse.Get())
        m->OnMouseClick();
    if (location1::FlyDriverBox* b = FlyDriverBox.Get())
        b->OnMouseClick();
    if (SoundHelperObject* s = SoundHelper.Get())
    {
        s->OnSoundEvent("hit");
        s->OnSoundEvent("out");
    }
    auto* zone = GetComponent<engine::Collider2D>();
    engine::Vector3 target = zone ? zone->GetTransform()->position() : GetTransform()->position();
    // Unit direction from the striker to the zone, used to push the effect 0.15 towards it. A
    // striker at (1, 2) and a zone at (4, 6) give (0.6, 0.8), so the effect lands at (1.09, 2.12).
    engine::Vector2 dir = engine::Vector2{target.x - striker.x, target.y - striker.y}.Normalized();
    if (engine::GameObject* effect = engine::SceneManager::Get().Instantiate(HitEffectPrefab))
    {
        // The depth is scaled down to nearly zero: a striker at z -5 puts the effect at -0.05.
        effect->GetTransform()->SetPosition({striker.x + dir.x * 0.15f, striker.y + dir.y * 0.15f, striker.z * 0.01f});
        effect->GetTransform()->SetRotation(engine::Quaternion::Identity());
    }
    if (zone)
        zone->SetEnabled(false);
    WasHitted = true;
}

} // namespace location1
