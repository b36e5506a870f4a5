/*
 * Checks how AudioManager loads, clamps, stores and announces the sound volume, how its paused
 * state follows the time scale, and what becomes of a second manager. A stored volume goes from
 * Preferences into the manager and on to the sources of the sound helpers, while SetSoundVolume
 * writes back to the file. The tests read that file to see a store and call Restart to see a load.
 * Restart replaces the engine and the manager, so helpers and sources made before it must not be
 * used afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/prefs/Preferences.h"
#include "tests/core/audio/SoundFixture.h"

using engine::LogLevel;
using engine::Preferences;

namespace
{

class AudioManagerTest : public SoundFixture
{
protected:
    // A new engine on the same data folder, with a fresh scene and manager.
    void Restart()
    {
        UseContent(E().ContentDir());
        E().Scenes().CreateScene("Sound");
        manager = engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    }
    static std::string StoredFile()
    {
        // Reads the file and not Preferences, so a value that is held only in memory doesn't pass
        // as stored.
        std::ifstream in(Preferences::FilePath());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(AudioManagerTest, TheFirstRunWritesFullVolumeAndAChangeIsStoredAtOnce)
{
    EXPECT_FLOAT_EQ(manager->SoundVolume(), -1.0f) << "nothing is loaded before the first use";
    SoundHelperObject* h = Helper("H", {{"a", 1}});
    EXPECT_EQ(AudioManager::Instance(), manager);
    EXPECT_FLOAT_EQ(manager->SoundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(h->Sources()[0]->volume(), 1.0f);
    EXPECT_NE(StoredFile().find("\"SoundVolume\": 1.0"), std::string::npos) << StoredFile();

    manager->SetSoundVolume(0.3f);
    EXPECT_NE(StoredFile().find("\"SoundVolume\": 0.3"), std::string::npos) << "flushed at once: " << StoredFile();

    Restart();
    EXPECT_FLOAT_EQ(AudioManager::Instance()->SoundVolume(), 0.3f);
    EXPECT_FLOAT_EQ(Helper("H2", {{"a", 1}})->Sources()[0]->volume(), 0.3f);
}

struct StoredVolume
{
    const char* name;
    const char* file;
    float volume;
    size_t warnings;
};

class StoredVolumes : public AudioManagerTest, public ::testing::WithParamInterface<StoredVolume>
{
};

TEST_P(StoredVolumes, AreClampedAndWhatIsNoNumberReadsAsFull)
{
    // The file is replaced before the restart, because the new manager takes its volume from it.
    // For "TooLoud", 1.5 is read, 1.0 is used with one warning, and 1.0 is what the preference
    // holds afterwards.
    testing_support::WriteFile(Preferences::FilePath(), GetParam().file);
    Restart();
    EXPECT_FLOAT_EQ(AudioManager::Instance()->SoundVolume(), GetParam().volume);
    EXPECT_EQ(Logs().Count(LogLevel::Warning), GetParam().warnings) << ::testing::PrintToString(Logs().Texts());
    EXPECT_FLOAT_EQ(Preferences::Get().GetFloat("SoundVolume"), GetParam().volume) << "written back";
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredVolumes,
                         ::testing::Values(StoredVolume{"InRange", R"({"SoundVolume": 0.4})", 0.4f, 0},
                                           StoredVolume{"Whole", R"({"SoundVolume": 0})", 0.0f, 0},
                                           StoredVolume{"TooLoud", R"({"SoundVolume": 1.5})", 1.0f, 1},
                                           StoredVolume{"Negative", R"({"SoundVolume": -2})", 0.0f, 1},
                                           StoredVolume{"Text", R"({"SoundVolume": "loud"})", 1.0f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioManagerTest, PausedFollowsTheTimeScaleAndEveryWriteRaises)
{
    std::vector<bool> raised;
    auto token = AudioManager::OnSoundPauseChangedDelegate.Add([&](bool v) { raised.push_back(v); });
    // The second write changes nothing and still raises the event; sound helpers depend on that
    // when the pause menu opens during a pause.
    manager->SetPaused(true);
    manager->SetPaused(true);
    EXPECT_EQ(raised, (std::vector<bool>{true, true}));

    raised.clear();
    // The manager's own update writes only on a change: this frame raises false, three frames at
    // scale 0 raise a single true, and two frames at 0.5 a single false.
    E().Step(); // running time clears it
    engine::Time::SetTimeScale(0.0f);
    E().Step(3);
    engine::Time::SetTimeScale(0.5f);
    E().Step(2);
    EXPECT_EQ(raised, (std::vector<bool>{false, true, false}));
    // The handler refers to a local vector and the delegate is static, so it has to go before the
    // test returns.
    AudioManager::OnSoundPauseChangedDelegate.Remove(token);
}

TEST_F(AudioManagerTest, ASecondManagerDestroysItsOwnObject)
{
    // A volume other than the default shows later that the second manager didn't reset the first.
    AudioManager::Instance()->SetSoundVolume(0.6f);
    engine::GameObject* second = engine::GameObject::Create("LaterAudioManager");
    second->AddComponent<AudioManager>();
    // The handle turns false once the object is destroyed; the raw pointer must not be used after
    // the steps below.
    engine::Handle<engine::GameObject> handle(second);
    E().Step(2);
    EXPECT_FALSE(handle);
    EXPECT_EQ(AudioManager::Instance(), manager);
    EXPECT_FLOAT_EQ(manager->SoundVolume(), 0.6f);
    EXPECT_EQ(manager->GetGameObject()->GetScene(), engine::SceneManager::Get().KeptScene())
        << "the run's manager survives scene loads";
}

} // namespace
