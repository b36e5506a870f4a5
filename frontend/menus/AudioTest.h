#pragma once
// A leftover test player of the menu's music: the first one plays the theme it is set to on its
// audio source; any later one removes its own object.

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/reflect/EnumInfo.h"

#include <memory>

namespace engine
{
class AudioClip;
class AudioSource;
} // namespace engine

enum class TestTheme : int32_t
{
    Piano,
    Precursion,
    Cutscene,
};
ENGINE_ENUM(TestTheme, "TestTheme", Piano, Precursion, Cutscene)

class AudioTest : public engine::Behaviour
{
    ENGINE_CLASS(AudioTest, engine::Behaviour)

public:
    static AudioTest* Instance();

    TestTheme Theme = TestTheme::Piano;
    std::shared_ptr<engine::AudioClip> FirstTheme;
    std::shared_ptr<engine::AudioClip> SecondTheme;
    std::shared_ptr<engine::AudioClip> CutsceneTheme;
    engine::Handle<engine::AudioSource> AudioSource;

    void Start() override;
};
