/*
 * Reads the part of a track entry that all kinds share and prepares its clips. ReadEntry takes the
 * common fields, lets the kind read its own, makes the clips through CreateClip and ends with
 * FinishClips, which sorts them and sets the blends. AddClip only appends, so FinishClips must run
 * after it to restore the start order.
 */
#include "engine/sequencer/TrackAsset.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/ManifestField.h"

namespace engine
{

double TrackAsset::End() const
{
    double end = 0.0;
    for (const auto& c : _clips)
        end = std::max(end, c->end());
    return end;
}

void TrackAsset::AddClip(std::shared_ptr<ClipAsset> clip)
{
    if (clip)
        _clips.push_back(std::move(clip));
}

bool TrackAsset::ReadEntry(const nlohmann::json& data, const std::string& typeName, const std::string& label)
{
    _typeName = typeName;
    _name = manifest::Member(data, "name", std::string(), label);
    _muted = manifest::Member(data, "muted", false, label);
    Read(data, label);
    if (data.contains("clips"))
    {
        if (!data["clips"].is_array())
            Log::Error(Str(label, ": 'clips' must be an array"));
        else
            for (size_t i = 0; i < data["clips"].size(); ++i)
            {
                auto clip = CreateClip();
                // A clip that fails to read is dropped, and the others keep their index from the
                // data in error labels.
                if (clip->Read(data["clips"][i], Str(label, ", clip ", i)))
                    _clips.push_back(std::move(clip));
            }
    }
    FinishClips();
    return true;
}

void TrackAsset::FinishClips()
{
    // Stable, so clips with the same start keep their data order.
    std::stable_sort(_clips.begin(), _clips.end(),
                     [](const auto& a, const auto& b) { return a->start() < b->start(); });
    for (size_t i = 0; i + 1 < _clips.size(); ++i)
    {
        ClipAsset& a = *_clips[i];
        ClipAsset& b = *_clips[i + 1];
        // The earlier end counts, which covers a clip lying inside another: 0 to 3 and 2 to 5
        // overlap by 1, 0 to 10 and 2 to 4 by 2. Only neighbours in start order are compared.
        double overlap = std::min(a.end(), b.end()) - b.start();
        if (overlap <= 0.0 || !a.SupportsBlending() || !b.SupportsBlending())
            continue;
        // Data may give blends of its own; otherwise the overlap is the blend.
        a.SetBlend(a.blendIn(), a.blendOut() > 0.0 ? a.blendOut() : overlap);
        // Each pair sets only the sides that meet, so a middle clip keeps the blend-in from the
        // pair before.
        b.SetBlend(b.blendIn() > 0.0 ? b.blendIn() : overlap, b.blendOut());
    }
}

} // namespace engine
