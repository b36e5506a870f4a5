#pragma once
// What screen changes need of the screen fader. The fader lives above the core (with the other
// cutscene pieces) and registers itself here when it wakes.

#include "engine/event/Event.h"

class ScreenFader
{
public:
    virtual ~ScreenFader();

    // Darkens the screen; FadedInDelegate is raised once it is black, and the fader fades back out
    // by itself afterwards unless DontContinue is set by then.
    virtual void FadeIn(bool withSound) = 0;
    virtual void FadeOut() = 0;
    // The "saving" notice shown while a screen change writes the autosave.
    virtual void StartSavingNotice() = 0;
    virtual bool InProgress() const = 0;
    bool DontContinue = false;
    engine::Event<> FadedInDelegate;

    // The scene's fader; null when there is none.
    static ScreenFader* Current();
    static void Register(ScreenFader* fader);
    static void Unregister(ScreenFader* fader);
};
