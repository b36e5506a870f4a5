#pragma once
// The splash of the first scene: hides the pointer, fades in from black, plays the studio's logo
// video, then signs the player in to the games service. Signed in: the screen goes black, the
// second logo comes and goes, the cloud merge of the save slots starts and the main menu opens.
// Not signed in: the retry window (its button calls Retry) stays until an attempt succeeds.

#include <memory>

#include "engine/math/Color.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class GameObject;
class Image;
class RawImage;
class RenderTexture;
class VideoPlayer;
} // namespace engine
class SoundHelperObject;

class PreloadVideo : public engine::Behaviour
{
    ENGINE_CLASS(PreloadVideo, engine::Behaviour)

public:
    void Start() override;

    // The sign-in continuation: one second later it decides between the closing and the retry window.
    void authResult();
    // Bound to the retry window's button.
    void Retry();

    bool Appeared() const { return _appeared; }
    bool Dissappering() const { return _dissappering; }
    const std::shared_ptr<engine::RenderTexture>& RenderTexture() const { return _renderTexture; }

    // ---- designer data ----
    engine::Handle<engine::VideoPlayer> VideoPlayerPelovan;
    engine::Handle<engine::RawImage> Image;
    engine::Handle<engine::Image> BlackTintImage;
    engine::Handle<SoundHelperObject> Sound;
    engine::Handle<engine::Image> Logo2;
    engine::Handle<engine::GameObject> RetryWindow;

private:
    engine::Routine FadeIn(float duration);
    engine::Routine AfterSignIn();
    engine::Routine Closing();
    void OnVideoEnded();
    void SetTint(float alpha);
    void SetLogo(float alpha);

    engine::Color _black{0.0f, 0.0f, 0.0f, 1.0f};
    bool _appeared = false;
    bool _dissappering = false;
    std::shared_ptr<engine::RenderTexture> _renderTexture;
    float _speed = 1.0f;
};
