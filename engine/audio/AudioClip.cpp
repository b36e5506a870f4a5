/*
 * Builds clips at run time or from manifest entries, and both ways end in a constructor that
 * forces the numbers into usable ranges. Create logs a bad length or rate but passes it on
 * unchanged for the constructor to correct. LoadAsset settles the rate first, because a length
 * given in seconds needs it to become a sample count.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/asset/AssetCatalog.h"
#include "engine/log/JsonSummary.h"
#include "engine/log/Log.h"

namespace engine
{

// Negative lengths become 0, channels are at least 1 and a rate below 1 becomes 44100, all without
// a log line.
AudioClip::AudioClip(std::string name, int samples, int channels, int frequency, std::string file)
    : Asset(std::move(name)), _samples(samples < 0 ? 0 : samples), _channels(channels < 1 ? 1 : channels),
      _frequency(frequency < 1 ? 44100 : frequency), _file(std::move(file))
{
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int samples, int channels, int frequency)
{
    if (frequency < 1 || samples < 0)
        Log::Error(Str("audio clip '", name, "' made with ", samples, " samples at ", frequency,
                       " Hz; using a valid length and rate"));
    return std::make_shared<AudioClip>(std::move(name), samples, channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::Find(std::string_view name) { return AssetCatalog::Get().Load<AudioClip>(name); }

std::shared_ptr<AudioClip> AudioClip::LoadAsset(AssetCatalog& catalog, std::string_view name)
{
    // No entry gives null here; bad values inside an entry still give a clip.
    const nlohmann::json* e = catalog.ManifestEntry("audio", "clips", name);
    if (!e)
        return nullptr;
    int frequency = 44100;
    if (e->contains("frequency"))
    {
        const auto& f = (*e)["frequency"];
        // Tested before the cast, so 0.5 is refused instead of being cut to 0, while 22050.7
        // becomes 22050.
        if (f.is_number() && f.get<double>() >= 1)
            frequency = static_cast<int>(f.get<double>());
        else
            Log::Error(Str("audio clip '", name, "': bad frequency ", JsonSummary(f), "; using 44100"));
    }
    int channels = e->value("channels", 1);
    int samples = 0;
    // A numeric "samples" wins over "length" when both are present. Seconds are rounded, not cut,
    // so 0.5 at 44100 Hz gives 22050 and a product just under a whole number does not lose a
    // sample.
    if (e->contains("samples") && (*e)["samples"].is_number())
        samples = static_cast<int>((*e)["samples"].get<double>());
    else if (e->contains("length") && (*e)["length"].is_number())
        samples = static_cast<int>(std::lround((*e)["length"].get<double>() * frequency));
    else
        Log::Error(Str("audio clip '", name, "' has no length; it plays as silence of length 0"));
    if (samples < 0)
    {
        Log::Error(Str("audio clip '", name, "' has a negative length; using 0"));
        samples = 0;
    }
    std::string file;
    if (e->contains("file") && (*e)["file"].is_string())
        file = catalog.ResolvePath((*e)["file"].get<std::string>());
    return std::make_shared<AudioClip>(std::string(name), samples, channels, frequency, std::move(file));
}

} // namespace engine
