/*
 * Keeps one sign's two clocks: the time the lens has been held on it, and the time it has been
 * lit. While unlit, the pointer drives it through PointerWasClose and PointerWasntClose; once
 * Registered is set, its own Update takes over the fading and finally clears the flag, so the
 * pointer can seek it again.
 */
#include "locations/location7/SpiritualSign.h"

#include <algorithm>

#include "core/audio/SoundHelperObject.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/widgets/Image.h"
#include "locations/location7/SpiritualPointer.h"

namespace InteractableObjects::Location7::SpiritualMinigame
{

ENGINE_DEFINE_CLASS(SpiritualSign, "InteractableObjects.Location7.SpiritualMinigame.SpiritualSign")
{
    using S = SpiritualSign;
    builder.Field("Transform", &S::Transform).DontSave();
    builder.Field("SpiritualPointer", &S::SpiritualPointer).DontSave();
    builder.Field("Image", &S::Image).DontSave();
    builder.Field("Registered", &S::Registered).DontSave();
    builder.Field("WholeTime", &S::WholeTime).DontSave();
    builder.Field("CorrectTime", &S::CorrectTime).DontSave();
    builder.Private("_closeTime", &S::_closeTime).DontSave();
}

void SpiritualSign::Start() { soundHelper = GetGameObject()->GetComponentInParent<SoundHelperObject>(true); }

// Read from the pointer on each call, so a new stage's lifetime applies at once. The fallback of
// 12 also keeps the divisions by it away from zero.
float SpiritualSign::MaxTime() const
{
    const Location7::SpiritualMinigame::SpiritualPointer* p = SpiritualPointer.Get();
    return p && p->MaxTime > 0.0f ? p->MaxTime : 12.0f;
}

void SpiritualSign::SetAlpha(float alpha)
{
    if (engine::Image* i = Image.Get())
        i->SetColor({1.0f, 1.0f, 1.0f, alpha});
}

void SpiritualSign::Reset()
{
    SetAlpha(0.0f);
    Registered = false;
}

bool SpiritualSign::PointerWasClose()
{
    _closeTime += engine::Time::deltaTime();
    const float correct = CorrectTime > 0.0f ? CorrectTime : 0.0001f;
    // The sign fades in as it is held: with WholeTime 0 and CorrectTime 2, half a second gives an
    // alpha of 0.25.
    SetAlpha((1.0f - WholeTime / MaxTime()) * std::min(1.0f, _closeTime / correct));
    if (_closeTime < CorrectTime)
        return false;
    // Tries again in case Start did not find the helper.
    if (!soundHelper)
        soundHelper = GetGameObject()->GetComponentInParent<SoundHelperObject>(true);
    if (SoundHelperObject* s = soundHelper.Get())
        s->OnSoundEvent("find_", true, 1, 3);
    Registered = true;
    return true;
}

void SpiritualSign::PointerWasntClose()
{
    _closeTime = 0.0f;
    SetAlpha(0.0f);
}

void SpiritualSign::Update()
{
    if (!Registered)
        return;
    WholeTime += engine::Time::deltaTime();
    if (WholeTime > MaxTime())
    {
        // Cleared so that the next lighting gets a full lifetime.
        WholeTime = 0.0f;
        Registered = false;
        SetAlpha(0.0f);
    }
    else
        SetAlpha(std::max(0.25f, 1.0f - WholeTime / MaxTime()));
}

} // namespace InteractableObjects::Location7::SpiritualMinigame
