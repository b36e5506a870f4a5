/*
 * Moves the bound transform each frame by adding up the clips' poses by weight and giving the
 * weight they leave over to the pose it has at that moment. Position, rotation and size keep
 * separate totals, so a part that no clip tweens has a total of 0 and keeps its current value.
 */
#include "frontend/cutscenes/tracks/TransformTweenMixerBehaviour.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "frontend/cutscenes/tracks/TransformTweenBehaviour.h"

using engine::Quaternion;
using engine::Vector3;

namespace
{
Quaternion Scaled(Quaternion q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }
Quaternion Sum(Quaternion a, Quaternion b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
} // namespace

Quaternion TransformTweenMixerBehaviour::NormalizeSafe(Quaternion q)
{
    float length = std::sqrt(Quaternion::Dot(q, q));
    // A zero length cannot be divided by, so the identity rotation stands in.
    if (length == 0.0f)
    {
        engine::Log::Warning("Cannot normalize a quaternion with zero magnitude.");
        return Quaternion::Identity();
    }
    return Scaled(q, 1.0f / length);
}

void TransformTweenMixerBehaviour::ProcessFrame(const engine::TrackFrame& frame)
{
    auto* bound = dynamic_cast<engine::Transform*>(frame.binding);
    if (!bound)
        return;
    const Vector3 p0 = bound->position();
    const Vector3 s0 = bound->localScale();
    const Quaternion r0 = bound->rotation();

    Vector3 posBlend, sizeBlend;
    Quaternion rotBlend{0.0f, 0.0f, 0.0f, 0.0f};
    float posTotal = 0.0f, sizeTotal = 0.0f, rotTotal = 0.0f;
    for (const engine::ClipInput& input : frame.inputs)
    {
        auto* tween = input.State<TransformTweenBehaviour>();
        // A clip without an endLocation is skipped whole, even if it tweens only the size.
        engine::Transform* end = tween ? tween->endLocation.Get() : nullptr;
        if (!end)
            continue;
        const float w = input.weight;
        // Without a startLocation the tween starts from where the object is now. This is taken
        // once, because on later frames the tween has already moved the object.
        if (!m_FirstFrameHappened && !tween->startLocation.Get())
        {
            tween->startingPosition = p0;
            tween->startingRotation = r0;
            tween->startingSize = s0;
            m_FirstFrameHappened = true;
        }
        if (tween->tweenParent)
            bound->SetParent(tween->newParent.Get(), true);
        const float progress =
            tween->currentCurve.Evaluate(static_cast<float>(input.localTime) * tween->inverseDuration);
        if (tween->tweenPosition)
        {
            posTotal += w;
            // The end position is read again each frame, so a moving endLocation is followed.
            posBlend += Vector3::Lerp(tween->startingPosition, end->position(), progress) * w;
        }
        if (tween->tweenSize)
        {
            sizeTotal += w;
            sizeBlend += Vector3::Lerp(tween->startingSize, tween->endSize, progress) * w;
        }
        if (tween->tweenRotation)
        {
            rotTotal += w;
            Quaternion q = NormalizeSafe(Quaternion::Lerp(tween->startingRotation, end->rotation(), progress));
            // Both signs are the same turn; blend along the nearer one.
            if (Quaternion::Dot(rotBlend, q) < 0.0f)
                q = Scaled(q, -1.0f);
            // Without the flip above, two clips of equal weight whose quaternions are negatives of
            // each other would add up to zero.
            rotBlend = Sum(rotBlend, Scaled(q, w));
        }
    }
    // With start x 0, end x 10, progress 0.5 and weight 0.8 the blend is 4; an object now at x 2
    // adds 2 * 0.2, which gives 4.4.
    bound->SetPosition(posBlend + p0 * (1.0f - posTotal));
    bound->SetRotation(Sum(rotBlend, Scaled(r0, 1.0f - rotTotal)));
    bound->SetLocalScale(sizeBlend + s0 * (1.0f - sizeTotal));
}
