/*
 * Builds clips from manifest entries and keeps their numbers usable. LoadAsset reads the fields
 * with defaults and reports a missing length, and the constructor then replaces values that are
 * out of range, so clips made at run time obey the same limits.
 */
#include "engine/video/VideoClip.h"

#include <cmath>

#include "engine/asset/AssetCatalog.h"
#include "engine/log/Log.h"
#include "engine/render/ManifestField.h"

namespace engine
{

// The frame rate and picture size end up above zero and the length is never negative;
// VideoPlayer::SetFrame relies on this when it divides by the frame rate.
VideoClip::VideoClip(std::string name, double length, double frameRate, int width, int height, std::string file)
    : Asset(std::move(name)), _length(length > 0.0 ? length : 0.0), _frameRate(frameRate > 0.0 ? frameRate : 30.0),
      _width(width > 0 ? width : 1), _height(height > 0 ? height : 1), _file(std::move(file))
{
}

std::shared_ptr<VideoClip> VideoClip::Find(std::string_view name) { return AssetCatalog::Get().Load<VideoClip>(name); }

// Rounds to the nearest frame: 6.5 s at 30 fps gives 195, while 0.01 s gives 0.
uint64_t VideoClip::frameCount() const { return static_cast<uint64_t>(std::llround(_length * _frameRate)); }

std::shared_ptr<VideoClip> VideoClip::LoadAsset(AssetCatalog& catalog, std::string_view name)
{
    const nlohmann::json* e = catalog.ManifestEntry("video", "clips", name);
    if (!e)
        return nullptr;
    std::string label = Str("video clip '", name, "'");
    // The default of -1 marks an absent length, so an explicit 0 passes without the error line.
    double length = manifest::Member(*e, "length", -1.0, label);
    if (length < 0.0)
    {
        Log::Error(Str(label, " has no length; it ends as soon as it plays"));
        length = 0.0;
    }
    double frameRate = manifest::Member(*e, "frameRate", 30.0, label);
    int width = manifest::Member(*e, "width", 1920, label);
    int height = manifest::Member(*e, "height", 1080, label);
    std::string file = manifest::Member(*e, "file", std::string(), label);
    // An empty path is left empty, which is how a clip without a file is recognised.
    if (!file.empty())
        file = catalog.ResolvePath(file);
    return std::make_shared<VideoClip>(std::string(name), length, frameRate, width, height, std::move(file));
}

} // namespace engine
