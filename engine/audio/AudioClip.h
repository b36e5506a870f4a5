#pragma once
// A sound by name: its length in samples, channel count and sample rate, and the sound file a real
// output plays. Content lists clips in the manifests of content/audio/ ("clips" arrays):
//
//   {"name": "click1", "length": 0.35, "frequency": 44100, "channels": 2, "file": "audio/click1.ogg"}
//
// ("samples" may replace "length"). The null output needs only the length.

#include <memory>
#include <string>
#include <string_view>

#include "engine/asset/Asset.h"
#include "engine/asset/AssetType.h"

namespace engine
{

class AssetCatalog;

class AudioClip : public Asset
{
public:
    static constexpr const char* kAssetKind = "audio clip";
    static constexpr const char* kAssetTypeName = "Engine.AudioClip";

    AudioClip(std::string name, int samples, int channels, int frequency, std::string file = {});
    static std::shared_ptr<AudioClip> Create(std::string name, int samples, int channels, int frequency);
    // The clip of that name from content; null with one error line when there is none.
    static std::shared_ptr<AudioClip> Find(std::string_view name);

    // Seconds.
    float length() const { return _frequency > 0 ? static_cast<float>(_samples) / _frequency : 0.0f; }
    int samples() const { return _samples; }
    int channels() const { return _channels; }
    int frequency() const { return _frequency; }
    // The sound file (absolute), empty for clips made at run time.
    const std::string& File() const { return _file; }

    static std::shared_ptr<AudioClip> LoadAsset(AssetCatalog& catalog, std::string_view name);

private:
    int _samples;
    int _channels;
    int _frequency;
    std::string _file;
};

} // namespace engine
