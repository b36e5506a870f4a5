/*
 * Keeps one shared pointer to the current fader and two callback slots, each created empty on its
 * first use and handed out by reference for others to fill or call.
 */
#include "core/movement/ScreenFader.h"

#include "core/movement/ScreenServices.h"

namespace
{
ScreenFader* s_current = nullptr;
}

ScreenFader::~ScreenFader() { Unregister(this); }

ScreenFader* ScreenFader::Current() { return s_current; }

void ScreenFader::Register(ScreenFader* fader) { s_current = fader; }

void ScreenFader::Unregister(ScreenFader* fader)
{
    // A fader destroyed after another has registered must not clear the newer one.
    if (s_current == fader)
        s_current = nullptr;
}

std::function<void()>& ScreenServices::AutoSave()
{
    static std::function<void()> f;
    return f;
}

std::function<void()>& ScreenServices::PrepareTexture()
{
    static std::function<void()> f;
    return f;
}
