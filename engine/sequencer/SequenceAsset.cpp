/*
 * Turns sequence data into a list of tracks with a duration. LoadAsset reads the content file and
 * hands its data to FromJson, which has the registry make each track by its type, lets the track
 * read its own entry and keeps the latest end seen. A faulty entry is logged and the rest still
 * loads, so FromJson returns a sequence even for unusable data, and only a lookup or load by name
 * can give null.
 */
#include "engine/sequencer/SequenceAsset.h"

#include <algorithm>

#include "engine/asset/AssetCatalog.h"
#include "engine/log/Log.h"
#include "engine/render/ManifestField.h"
#include "engine/sequencer/SequenceTrackRegistry.h"

namespace engine
{

std::shared_ptr<SequenceAsset> SequenceAsset::Find(std::string_view name)
{
    return AssetCatalog::Get().Load<SequenceAsset>(name);
}

const TrackAsset* SequenceAsset::FindTrack(std::string_view name) const
{
    // Names are not checked for duplicates when tracks are added; the first in data order is
    // found.
    for (const auto& t : _tracks)
        if (t->Name() == name)
            return t.get();
    return nullptr;
}

void SequenceAsset::AddTrack(std::shared_ptr<TrackAsset> track)
{
    if (track)
        _tracks.push_back(std::move(track));
}

std::shared_ptr<SequenceAsset> SequenceAsset::FromJson(std::string name, const nlohmann::json& data,
                                                       const std::string& label)
{
    auto sequence = std::make_shared<SequenceAsset>(std::move(name));
    if (!data.is_object())
    {
        Log::Error(Str(label, " is not a JSON object"));
        return sequence;
    }
    double end = 0.0;
    if (data.contains("tracks"))
    {
        if (!data["tracks"].is_array())
            Log::Error(Str(label, ": 'tracks' must be an array"));
        else
            for (size_t i = 0; i < data["tracks"].size(); ++i)
            {
                const nlohmann::json& entry = data["tracks"][i];
                std::string where = Str(label, ", track ", i);
                if (!entry.is_object())
                {
                    Log::Error(Str(where, " is not an object"));
                    continue;
                }
                std::string type = manifest::Member(entry, "type", std::string(), where);
                std::string trackName = manifest::Member(entry, "name", std::string(), where);
                if (!trackName.empty())
                    where = Str(label, ", track '", trackName, "'");
                std::shared_ptr<TrackAsset> track = SequenceTrackRegistry::Create(type);
                if (!track)
                {
                    Log::Error(Str(where, ": no track kind '", type, "'; the track does nothing"));
                    // The plain track still reads its name and clips, so it can be found by name
                    // and its clips count towards the duration.
                    track = std::make_shared<TrackAsset>();
                }
                track->ReadEntry(entry, type, where);
                // The end is known only after ReadEntry, which fills in the clips and markers.
                end = std::max(end, track->End());
                sequence->AddTrack(std::move(track));
            }
    }
    double duration = manifest::Member(data, "duration", -1.0, label);
    // A negative value counts as no duration, while an authored 0 is kept. With tracks ending at 3
    // and 5, no "duration" gives 5, 4 gives 4 and -2 gives 5.
    sequence->SetDuration(duration >= 0.0 ? duration : end);
    return sequence;
}

std::shared_ptr<SequenceAsset> SequenceAsset::LoadAsset(AssetCatalog& catalog, std::string_view name)
{
    std::string relative = Str("sequences/", name, ".json");
    nlohmann::json data = catalog.ReadContentFile(relative);
    if (data.is_null())
        return nullptr;
    return FromJson(std::string(name), data, Str("sequence '", name, "'"));
}

} // namespace engine
