#pragma once
// A full-screen video with its soundtrack: after the scene's start delay the video is prepared
// into a render texture; once it is ready it plays, the black cover goes, the soundtrack follows
// the game's sound volume and the subtitles (when set) start.

#include <memory>

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class AudioSource;
class GameObject;
class RawImage;
class RenderTexture;
class VideoPlayer;
} // namespace engine
class Subtitles;

// Named outside the class, whose field of the same name would change its meaning inside.
using SubtitlesHandle = engine::Handle<Subtitles>;

class CutsceneStart : public engine::Behaviour
{
    ENGINE_CLASS(CutsceneStart, engine::Behaviour)

public:
    void Start() override;

    bool Appeared() const { return _appeared; }

    // ---- designer data ----
    engine::Handle<engine::VideoPlayer> VideoPlayerCutscene;
    engine::Handle<engine::RawImage> Image;
    SubtitlesHandle Subtitles;
    engine::Handle<engine::AudioSource> AudioSource;
    engine::Handle<engine::GameObject> BlackTintGO;

private:
    engine::Routine Begin();
    void OnPrepared();

    std::shared_ptr<engine::RenderTexture> _renderTexture;
    bool _appeared = false;
};
