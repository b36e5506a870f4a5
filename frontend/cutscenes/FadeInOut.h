#pragma once
// The screen fader: darkens the screen, tells the screen changes when it is black, and lightens it
// again unless asked to stay black.

#include "core/movement/ScreenFader.h"
#include "engine/math/MathTypes.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;

class FadeInOut : public engine::Behaviour, public ScreenFader
{
    ENGINE_CLASS(FadeInOut, engine::Behaviour)

public:
    void Awake() override;
    void OnDestroy() override;

    void FadeIn(bool withSound) override;
    void FadeOut() override;
    void StartSavingNotice() override { SavingNoticeShown = true; }
    bool InProgress() const override { return _inProgress; }

    // Seconds of each fade (scaled game time).
    float FadeTime = 0.5f;
    engine::Handle<SoundHelperObject> SoundHelper;
    // 0 clear, 1 black: what the display draws over the scene.
    float Alpha = 0.0f;
    bool SavingNoticeShown = false;

private:
    engine::Routine FaderIn();
    engine::Routine FaderOut();
    bool _inProgress = false;
};
