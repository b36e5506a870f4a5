/*
 * Carries a stick from its drop to one of two ends. Drop detaches it, hands it to physics and
 * starts the Destruction timer. StopDestruction cancels the timer and slides the stick into its
 * seat, while FastDestroy breaks it early; if neither comes, the timer breaks it after 3.5
 * seconds. Blocked marks that the end is decided, which keeps a second one from starting.
 */
#include "locations/location6/BridgePart.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location6/Helpers.h"
#include "locations/location6/Listen.h"

namespace location6
{

ENGINE_DEFINE_CLASS(BridgePart, "InteractableObjects.Location6.BridgePart")
{
    builder.Field("Transform", &BridgePart::Transform).DontSave();
    builder.Field("Collider", &BridgePart::Collider).DontSave();
    builder.Field("Rigidbody", &BridgePart::Rigidbody).DontSave();
    builder.Field("Animator", &BridgePart::Animator).DontSave();
    builder.Field("soundHelper", &BridgePart::soundHelper).DontSave();
    builder.Field("Left", &BridgePart::Left).DontSave();
    builder.Field("Right", &BridgePart::Right).DontSave();
    builder.Field("Rotated", &BridgePart::Rotated).DontSave();
    builder.Field("Blocked", &BridgePart::Blocked).DontSave();
    builder.Private("_justStarted", &BridgePart::_justStarted).DontSave();
}

namespace
{

constexpr const char* kDestruction = "Destruction";
constexpr float kSeatTime = 0.045f;

SoundHelperObject* SoundOnOrAbove(engine::Transform* t)
{
    for (; t; t = t->parent())
        if (auto* s = t->GetGameObject()->GetComponent<SoundHelperObject>())
            return s;
    return nullptr;
}

} // namespace

void BridgePart::Start()
{
    ListenComplete(Animator.Get(), this, &BridgePart::OnComplete);
}

void BridgePart::OnCollisionEnter2D(const engine::Collision2D&) { Sound(soundHelper.Get(), "hit_place"); }

void BridgePart::Drop(bool rotated)
{
    engine::Transform* t = GetTransform();
    // The search climbs the parents, so it must come before SetParent(nullptr) below cuts the
    // stick off from them.
    soundHelper = SoundOnOrAbove(t);
    _justStarted = true;
    Rigidbody = GetGameObject()->GetComponent<engine::Rigidbody2D>();
    Rotated = rotated;
    if (!rotated)
        t->SetLocalScale({-1.0f, 1.0f, 1.0f});
    t->SetParent(nullptr, true);
    if (engine::Rigidbody2D* body = Rigidbody.Get())
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    StartRoutine(kDestruction, Destruction());
}

engine::Routine BridgePart::Destruction()
{
    co_await engine::WaitForSeconds(0.4);
    // For the first 0.4 seconds FastDestroy is ignored. A stick just let go has hardly any speed
    // yet and would otherwise pass for one that has come to rest.
    _justStarted = false;
    co_await engine::WaitForSeconds(3.1);
    if (Blocked)
        co_return;
    Blocked = true;
    Play(Animator.Get(), 0, "stick", false);
    Sound(soundHelper.Get(), "hit_missle");
    co_await engine::WaitForSeconds(1.0);
    // If the animation has not removed the stick within this second, the timer does; clearing the
    // flag keeps OnComplete from destroying it again.
    _listening = false;
    engine::Engine::Destroy(GetGameObject());
}

void BridgePart::FastDestroy()
{
    if (Blocked || _justStarted)
        return;
    Blocked = true;
    // With the timer stopped, removal is left to OnComplete once "stick" has played through.
    StopRoutine(kDestruction);
    Play(Animator.Get(), 0, "stick", false);
    Sound(soundHelper.Get(), "hit_break");
}

void BridgePart::OnComplete(engine::TrackEntry* entry)
{
    // Other animations complete here too, and they must not remove the stick.
    if (!_listening || entry->AnimationName() != "stick")
        return;
    _listening = false;
    engine::Engine::Destroy(GetGameObject());
}

void BridgePart::StopDestruction(float rot, engine::Vector3 pos)
{
    // Otherwise the timer could still break a stick that is already seated.
    StopRoutine(kDestruction);
    StartRoutine("Seating", Seating(rot, pos));
}

engine::Routine BridgePart::Seating(float rot, engine::Vector3 pos)
{
    Blocked = true;
    // Without its body, the stick is no longer moved by physics during the slide or afterwards.
    if (engine::Rigidbody2D* body = GetGameObject()->GetComponent<engine::Rigidbody2D>())
        engine::Engine::Destroy(body);
    engine::Transform* t = GetTransform();
    float start = t->localEulerAngles().z;
    const engine::Vector3 from = t->position();
    // Angles above 180 become negative so that the turn across zero is short: from 350 to 10 runs
    // from -10 to 10, which is 20 degrees instead of 340.
    if (rot > 180.0f)
        rot -= 360.0f;
    if (start > 180.0f)
        start -= 360.0f;
    float elapsed = 0.0f;
    while (elapsed < kSeatTime)
    {
        elapsed += engine::Time::deltaTime();
        // The cap makes the last step land exactly on the target. At 60 frames per second the
        // slide takes three steps, with k about 0.37, 0.74 and 1.
        const float k = std::min(1.0f, elapsed / kSeatTime);
        t->SetLocalRotation(engine::Quaternion::Euler(0, 0, start + (rot - start) * k));
        t->SetPosition(from + (pos - from) * k);
        co_await engine::WaitForEndOfFrame();
    }
}

} // namespace location6
