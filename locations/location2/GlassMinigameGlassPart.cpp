/*
 * Lets one shard be dragged and turned until it fits its target. OnBeginDrag stores the grip
 * offset, OnDrag follows the pointer, and OnEndDrag either snaps the shard in and reports it to
 * the panel or sends it back to its rest position. Turning is separate from dragging and goes
 * through Turn in steps of 30 degrees. Once AtPlace is set the shard accepts neither.
 */
#include "locations/location2/GlassMinigameGlassPart.h"

#include <cmath>

#include "core/interaction/Utils.h"
#include "engine/camera/Camera.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location2/GlassMinigame.h"
#include "locations/location2/Players.h"

namespace location2::glass
{

ENGINE_DEFINE_CLASS(GlassPart, "InteractableObjects.Location2.GlassMinigame.GlassPart")
{
    builder.Field("Transform", &GlassPart::Transform).DontSave();
    builder.Field("RectT", &GlassPart::RectT).DontSave();
    builder.Field("GlassMinigame", &GlassPart::GlassMinigame).DontSave();
    builder.Field("TargetRotation", &GlassPart::TargetRotation).DontSave();
    builder.Field("TargetPlace", &GlassPart::TargetPlace).DontSave();
    builder.Field("Index", &GlassPart::Index).DontSave();
    builder.Private("_initialPosition", &GlassPart::_initialPosition).DontSave();
    builder.Private("_initialPositionRect", &GlassPart::_initialPositionRect).DontSave();
    builder.Private("_offset", &GlassPart::_offset).DontSave();
    builder.Private("_dragging", &GlassPart::_dragging).DontSave();
    builder.Field("AtPlace", &GlassPart::AtPlace);
    builder.Method("Rotate", &GlassPart::Rotate);
    builder.Method("RotateLeft", &GlassPart::RotateLeft);
}

namespace
{
engine::Vector3 Touch() { return Utils::GetPointerPositionDueToCamera(engine::Camera::main()); }
} // namespace

// An assigned Transform takes precedence; otherwise the shard moves the transform of its own
// object.
engine::Transform* GlassPart::Own() const { return Transform ? Transform.Get() : GetTransform(); }

float GlassPart::Angle() const
{
    float a = std::fmod(Own()->localEulerAngles().z, 360.0f);
    if (a < 0.0f)
        a += 360.0f;
    // Twelve turns of 30 degrees read back a hair under 360 and would miss a target of 0.
    if (360.0f - a < 0.001f)
        a = 0.0f;
    return a;
}

void GlassPart::Start()
{
    _initialPosition = Own()->position();
    // Recorded before a placed shard is moved below, so this stays the rest position and not the
    // target.
    _initialPositionRect = Own()->localPosition();
    RectT = GetGameObject()->GetComponent<engine::RectTransform>();
    // AtPlace is saved but the pose is set again here, with the exact target angle; the snap in
    // OnEndDrag changes only the position.
    if (AtPlace && TargetPlace)
    {
        Own()->SetPosition(TargetPlace->position());
        Own()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, TargetRotation));
    }
}

void GlassPart::BackToRest() { Own()->SetLocalPosition(_initialPositionRect); }

void GlassPart::OnEnable()
{
    // An x of 0 is taken to mean that Start has not stored the rest position yet; going back then
    // would move the shard to the origin.
    if (!AtPlace && _initialPositionRect.x != 0.0f)
        BackToRest();
}

bool GlassPart::Refused() const
{
    const location2::glass::GlassMinigame* g = GlassMinigame.Get();
    // Without a panel only AtPlace can refuse a drag.
    return AtPlace || (g && (g->_closing || g->_winStarted));
}

void GlassPart::OnBeginDrag(engine::PointerEventData&)
{
    if (Refused())
        return;
    _dragging = true;
    const engine::Vector3 p = Own()->position();
    const engine::Vector3 t = Touch();
    // Keeps the grabbed point under the pointer; without it the shard's origin would jump there.
    // The zero z leaves the depth to OnDrag.
    _offset = {p.x - t.x, p.y - t.y, 0.0f};
    Own()->SetAsLastSibling();
    if (location2::glass::GlassMinigame* g = GlassMinigame.Get())
        PlayClip(g->SoundHelper.Get(), "take_shard");
}

void GlassPart::OnDrag(engine::PointerEventData&)
{
    if (Refused())
        return;
    const engine::Vector3 t = Touch();
    Own()->SetPosition(engine::Vector3(t.x, t.y, Own()->position().z) + _offset);
}

void GlassPart::OnEndDrag(engine::PointerEventData&)
{
    // Tests AtPlace and not Refused, so a drag caught by the closing panel still ends and clears
    // _dragging.
    if (AtPlace)
        return;
    _dragging = false;
    location2::glass::GlassMinigame* g = GlassMinigame.Get();
    const float reach = g ? g->DeltaCorrect : 1.0f;
    bool fits = false;
    if (const engine::Transform* target = TargetPlace.Get())
    {
        const engine::Vector3 a = Own()->position();
        const engine::Vector3 b = target->position();
        // Distance ignores depth, and both limits are exclusive: for a target of 90 degrees, 94
        // fits and 95 does not. Without a target fits stays false, which makes the use of
        // TargetPlace below valid.
        fits = std::hypot(a.x - b.x, a.y - b.y) < reach && std::abs(Angle() - TargetRotation) < kAngleTolerance;
    }
    if (fits)
    {
        Own()->SetPosition(TargetPlace->position());
        if (g)
            g->RegisterPartComplete(this);
        AtPlace = true;
        if (g)
            PlayClip(g->SoundHelper.Get(), "put_in_shard");
        return;
    }
    BackToRest();
    if (g)
        PlayClip(g->SoundHelper.Get(), "drop_shard");
}

void GlassPart::Turn(float degrees)
{
    // No turning during a drag, so the angle tested on release is the one the shard was picked up
    // with.
    if (AtPlace || _dragging || !GetGameObject()->ActiveInHierarchy())
        return;
    // Kept within [0, 360): a shard turned back to 0 degrees holds the very rotation it started
    // with (not its opposite quaternion at 360), so its saves match.
    Own()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, std::fmod(Angle() + degrees + 360.0f, 360.0f)));
    if (location2::glass::GlassMinigame* g = GlassMinigame.Get())
        PlayClip(g->SoundHelper.Get(), "rotate_shard");
}

// From 0 degrees this gives 0 - 30 + 360 = 330; the added 360 keeps fmod from returning -30.
// RotateLeft from 330 reaches 720, which fmod brings back to 0.
void GlassPart::Rotate() { Turn(-kTurn); }

void GlassPart::RotateLeft() { Turn(kTurn); }

} // namespace location2::glass
