#pragma once
// A video by name: its length, frame rate and picture size, and the file a real output decodes.
// Content lists clips in the manifests of content/video/ ("clips" arrays):
//
//   {"name": "logo", "length": 6.5, "frameRate": 30, "width": 1920, "height": 1080, "file": "video/logo.webm"}
//
// The null output needs only the length.

#include <memory>
#include <string>
#include <string_view>

#include "engine/asset/Asset.h"
#include "engine/asset/AssetType.h"

namespace engine
{

class AssetCatalog;

class VideoClip : public Asset
{
public:
    static constexpr const char* kAssetKind = "video clip";
    static constexpr const char* kAssetTypeName = "Engine.VideoClip";

    VideoClip(std::string name, double length, double frameRate = 30.0, int width = 1920, int height = 1080,
              std::string file = {});
    // The clip of that name from content; null with one error line when there is none.
    static std::shared_ptr<VideoClip> Find(std::string_view name);

    // Seconds.
    double length() const { return _length; }
    double frameRate() const { return _frameRate; }
    uint64_t frameCount() const;
    int width() const { return _width; }
    int height() const { return _height; }
    // The video file (absolute), empty for clips made at run time.
    const std::string& File() const { return _file; }

    static std::shared_ptr<VideoClip> LoadAsset(AssetCatalog& catalog, std::string_view name);

private:
    double _length;
    double _frameRate;
    int _width;
    int _height;
    std::string _file;
};

} // namespace engine
