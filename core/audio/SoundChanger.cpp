/*
 * Swaps two loops on a sound helper when the exit component on the same object reports a switch.
 * Start picks the exit's event and keeps the token, OnSwitched does the swap, and OnDestroy takes
 * the handler back if the exit still exists.
 */
#include "core/audio/SoundChanger.h"

#include "core/audio/SoundHelperObject.h"
#include "core/movement/NoStateWindowMove.h"
#include "core/movement/ToWindowMove.h"
#include "engine/log/Log.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

using engine::Log;
using engine::Str;

ENGINE_DEFINE_CLASS(SoundChanger, "SoundChanger")
{
    builder.Field("SoundHelper", &SoundChanger::SoundHelper);
    builder.Field("SoundDisable", &SoundChanger::SoundDisable);
    builder.Field("SoundEnable", &SoundChanger::SoundEnable);
    builder.Method("OnSwitched", &SoundChanger::OnSwitched);
}

void SoundChanger::Start()
{
    // An object that carries both kinds of exit is heard only through its ToWindowMove.
    if (ToWindowMove* exit = GetComponent<ToWindowMove>())
    {
        _exit = exit;
        _switched = &exit->OnSwitchedDelegate;
    }
    else if (NoStateWindowMove* exit = GetComponent<NoStateWindowMove>())
    {
        _exit = exit;
        _switched = &exit->OnSwitchedDelegate;
    }
    else
    {
        Log::Error(Str("SoundChanger on '", Name(), "': its object has no screen exit"));
        return;
    }
    engine::Handle<SoundChanger> self(this);
    _token = _switched->Add([self] {
        if (SoundChanger* c = self.Get())
            c->OnSwitched();
    });
}

void SoundChanger::OnDestroy()
{
    // The event is a member of the exit, so the pointer may be used only while the handle still
    // resolves.
    if (_exit && _switched)
        _switched->Remove(_token);
    _switched = nullptr;
}

void SoundChanger::OnSwitched()
{
    SoundHelperObject* helper = SoundHelper.Get();
    if (!helper)
    {
        Log::Error(Str("SoundChanger on '", Name(), "': no sound helper"));
        return;
    }
    // Stopping comes first so that the old loop's source is free for the new loop, which might
    // otherwise make the pool grow.
    if (!SoundDisable.empty())
        helper->OnSoundLoopEvent(SoundDisable, false);
    if (!SoundEnable.empty())
        helper->OnSoundLoopEvent(SoundEnable, true);
}
