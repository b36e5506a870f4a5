#pragma once
// A texture drawn into at run time: a video's target, a camera's picture, an image effect's pass.
// Temporary ones come from a pool (GetTemporary) and go back with ReleaseTemporary; the render
// system counts the ones out, so a leak shows.

#include <memory>
#include <string>

#include "engine/render/PixelImage.h"
#include "engine/render/Texture.h"

namespace engine
{

class RenderTexture : public Texture
{
public:
    static constexpr const char* kAssetKind = "render texture";
    static constexpr const char* kAssetTypeName = "Engine.RenderTexture";

    RenderTexture(int width, int height, int depth = 0, std::string name = {});

    int depth() const { return _depth; }
    bool IsCreated() const { return _created; }
    // Backing storage; the null output only notes it. Drawing into a texture creates it.
    void Create() { _created = true; }
    void Release() { _created = false; }

    // What was last drawn into it ("video 'logo' frame 12", "blit 'bg' through 'Blur'"): the null
    // output's record, for tests and debugging. Empty while nothing was drawn.
    const std::string& LastDrawn() const { return _lastDrawn; }
    void SetLastDrawn(std::string what)
    {
        _created = true;
        _lastDrawn = std::move(what);
    }

    bool IsTemporary() const { return _temporary; }

    // The pixels a display backend drew into it (a video's frames); null while it drew none, as
    // under the null outputs.
    const std::shared_ptr<PixelImage>& Pixels() const { return _pixels; }
    void SetPixels(std::shared_ptr<PixelImage> pixels) { _pixels = std::move(pixels); }

    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depth = 0);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

    static std::shared_ptr<RenderTexture> LoadAsset(AssetCatalog&, std::string_view) { return nullptr; }

private:
    friend class RenderSystem;
    int _depth;
    bool _created = false;
    bool _temporary = false;
    bool _out = false; // a temporary handed out and not yet released
    std::string _lastDrawn;
    std::shared_ptr<PixelImage> _pixels;
};

} // namespace engine
