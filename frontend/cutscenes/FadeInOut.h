#pragma once
// The scene's full-screen black fader. FadeIn darkens the screen at `Speed` alpha per second of game
// time; once it is black the continuations hung on FadedInDelegate run, the camera's zoom is reset,
// and - unless a continuation set DontContinue - the fader lightens again by itself. A scene starts
// black and fades out (NeedFadeOnStart). InProgress is set from the start of a fade-in to the end
// of the next completed fade-out, so others can wait before saving or starting work. It also shows
// the short "saving" notice of autosaves.
//
// The alpha lives in FadeImage's colour when the scene has an image; `Alpha` mirrors it for the
// window's painter and for scenes that carry no image.

#include "core/movement/ScreenFader.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class Image;
class Text;
} // namespace engine
class SoundHelperObject;

class FadeInOut : public engine::Behaviour, public ScreenFader
{
    ENGINE_CLASS(FadeInOut, engine::Behaviour)

public:
    // The scene's fader, searched again once the cached one is gone (a new scene).
    static FadeInOut* Instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Fades to black; `speed` other than 0 replaces Speed until the next completed fade-out.
    void FadeIn(bool sound, float speed);
    void FadeIn(bool sound) override { FadeIn(sound, 0.0f); }
    void FadeIn() { FadeIn(false, 0.0f); }
    // Jumps to black and fades to clear.
    void FadeOut() override;
    void FadeSavingText();
    void StartSavingNotice() override { FadeSavingText(); }
    bool InProgress() const override { return _inProgress; }
    void SetInProgress(bool inProgress) { _inProgress = inProgress; }

    // The alpha shown: the image's when there is one.
    float CurrentAlpha() const;
    float StartingSpeed() const { return _startingSpeed; }

    // ---- designer data ----
    float Speed = 1.0f;
    engine::Handle<engine::Image> FadeImage;
    bool NeedFadeOnStart = true;
    engine::Handle<engine::Text> SavingText;
    engine::Handle<SoundHelperObject> SoundHelper;

    float Alpha = 0.0f;

private:
    void SetAlpha(float alpha);
    void ShowImage(bool shown);
    engine::Routine StartUp();
    engine::Routine FadeOutAfterAFrame();
    engine::Routine FaderIn();
    engine::Routine FaderOut();
    engine::Routine SavingNotice();

    float _startingSpeed = 1.0f;
    bool _inProgress = false;
    bool _sound = false;
    // A refused scene change lightens the screen again instead of leaving it black.
    void GiveSceneBack();
    uint64_t _refusedToken = 0;
};
