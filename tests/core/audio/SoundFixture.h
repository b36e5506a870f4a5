#pragma once
// A scene with the run's AudioManager and helpers to make clips and sound helpers in code.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/audio/AudioManager.h"
#include "core/audio/SoundHelperObject.h"
#include "engine/asset/AssetCatalog.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

class SoundFixture : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        E().Scenes().CreateScene("Sound");
        manager = engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    }
    void TearDown() override
    {
        AudioManager::PauseMenuOpened() = nullptr;
        EngineTest::TearDown();
    }

    // A clip of `seconds` at 1000 samples a second, findable by name.
    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds = 10.0f)
    {
        auto clip = engine::AudioClip::Create(name, static_cast<int>(seconds * 1000), 1, 1000);
        engine::AssetCatalog::Get().Add(clip);
        return clip;
    }

    // A helper on a new object with sounds of those names (10 s each unless given), set up by
    // `configure` before its object is activated.
    SoundHelperObject* Helper(const std::string& object, std::initializer_list<std::pair<std::string, float>> clips,
                              const std::function<void(SoundHelperObject&)>& configure = {})
    {
        engine::GameObject* o = engine::GameObject::Create(object);
        o->SetActive(false);
        auto* h = o->AddComponent<SoundHelperObject>();
        for (const auto& [name, seconds] : clips)
            h->StringToAudioClipDictionary.Set(name, Clip(name, seconds));
        if (configure)
            configure(*h);
        o->SetActive(true);
        return h;
    }

    // The clip name of every pool source ("" for none), in pool order.
    static std::vector<std::string> Clips(const SoundHelperObject* h)
    {
        std::vector<std::string> out;
        for (engine::AudioSource* s : h->Sources())
            out.push_back(s->clip() ? s->clip()->Name() : "");
        return out;
    }
    static std::vector<bool> Playing(const SoundHelperObject* h)
    {
        std::vector<bool> out;
        for (engine::AudioSource* s : h->Sources())
            out.push_back(s->isPlaying());
        return out;
    }

    AudioManager* manager = nullptr;
};
