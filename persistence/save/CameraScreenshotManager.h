#pragma once
// The scene's slot-picture component. The autosaves and the screen exits call its two hooks, which
// take no picture: a slot shows the designer's thumbnail of the screen it was saved on (loaded by
// its ScreenID from the "screens" bundle), so no picture file is written. The first one enabled is
// the instance; a later one removes itself (the component, not its object).
//
// It also holds a capture path that nothing starts: CaptureScreen scales the cached screen to 256
// pixels wide and would keep it as "/Screen_" + screenName + ".png"; GetTextureFromSlot reads a slot's
// picture file back. The engine's textures hold no pixels of their own, so the path makes the
// textures of the right sizes and writes no file.

#include <memory>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/routine/Routine.h"

namespace engine
{
class Camera;
class RenderTexture;
class Texture;
class Texture2D;
} // namespace engine

class CameraScreenshotManager : public engine::Behaviour
{
    ENGINE_CLASS(CameraScreenshotManager, engine::Behaviour)

public:
    enum class ImageFilterMode : int32_t
    {
        Nearest = 0,
        Biliner = 1,
        Average = 2,
    };

    // The registered instance; null when no scene holds one.
    static CameraScreenshotManager* Instance();

    engine::Handle<engine::Camera> Camera;
    std::string screenName;

    void OnEnable() override;
    void OnDestroy() override;

    // The hooks: no effect.
    void SetSave() {}
    void PrepareTexture() {}
    void SetCachedScreenFromDisc(int) {}
    // No picture is kept, so there are no bytes.
    std::vector<uint8_t> SaveCachedTexture(const std::string&) { return {}; }
    std::vector<uint8_t> SaveRememberdTexture(const std::string&) { return {}; }

    // ---- the capture path, which nothing starts ----
    engine::Routine CaptureScreen();
    // `source` scaled by `scale` (sizes rounded, at least 1 pixel) with the given filter.
    static std::shared_ptr<engine::Texture2D> ResizeTexture(const engine::Texture& source, ImageFilterMode filter,
                                                            float scale);
    // The picture file of a slot, "/Screen_" + slot + ".png"; null (logged) when there is none.
    static std::shared_ptr<engine::Texture2D> GetTextureFromSlot(int slot);
    // A readable texture of the render texture's size.
    static std::shared_ptr<engine::Texture2D> toTexture2D(const engine::RenderTexture& renderTexture);

    bool NeedSave() const { return _needSave; }
    void SetCachedScreen(std::shared_ptr<engine::Texture> screen) { _cachedScreen = std::move(screen); }
    const std::shared_ptr<engine::Texture>& CachedScreen() const { return _cachedScreen; }

private:
    bool _needSave = false;
    std::shared_ptr<engine::Texture> _cachedScreen;
    std::shared_ptr<engine::Texture> _rememberTexture;
};

ENGINE_ENUM(CameraScreenshotManager::ImageFilterMode, "CameraScreenshotManager+ImageFilterMode", Nearest = 0,
            Biliner = 1, Average = 2)
