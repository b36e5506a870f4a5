/*
 * Handles the screen pictures that go with save slots, as names and sizes and not as pixels. The
 * one registered manager answers the screen exits' request for a picture, and CaptureScreen later
 * derives a small version from the cached screen. In the other direction, GetTextureFromSlot reads
 * a slot's PNG file, takes the size from its header and returns a texture tied to that file.
 */
#include "persistence/save/CameraScreenshotManager.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "core/movement/ScreenServices.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/HandleType.h"
#include "engine/object/Instance.h"
#include "engine/prefs/PersistentData.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "persistence/save/SaveFiles.h"

ENGINE_DEFINE_CLASS(CameraScreenshotManager, "CameraScreenshotManager")
{
    builder.Field("Camera", &CameraScreenshotManager::Camera);
    builder.Private("_needSave", &CameraScreenshotManager::_needSave).DontSave();
    builder.Field("screenName", &CameraScreenshotManager::screenName);
}

namespace
{
constexpr int kPictureWidth = 256;

// The width and height a PNG file's header gives; nothing for a file that is no PNG.
std::optional<std::pair<int, int>> PngSize(const std::vector<uint8_t>& bytes)
{
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A PNG file opens with 8 signature bytes, then 4 for the first chunk's length and 4 for its
    // type, then width and height of 4 bytes each. That makes 24, so the reads at 16 and 20 stay
    // inside the data.
    if (bytes.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()))
        return std::nullopt;
    // PNG numbers have the highest byte first: 00 00 01 00 gives 256. A value with the top bit set
    // comes out negative and is refused below.
    auto word = [&](size_t at) {
        return static_cast<int>((uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
                                (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]});
    };
    int w = word(16);
    int h = word(20);
    if (w <= 0 || h <= 0)
        return std::nullopt;
    return std::make_pair(w, h);
}
} // namespace

CameraScreenshotManager* CameraScreenshotManager::Instance()
{
    // A manager already marked for destruction counts as none, so a new one enabled in the
    // meantime takes its place instead of destroying itself.
    CameraScreenshotManager* m = engine::Instance<CameraScreenshotManager>::Peek();
    return m && !m->IsDestroyPending() ? m : nullptr;
}

void CameraScreenshotManager::OnEnable()
{
    // The earlier manager stays. A second one destroys itself before it can register or take over
    // the hook below.
    if (CameraScreenshotManager* current = Instance(); current && current != this)
    {
        engine::Engine::Destroy(this);
        return;
    }
    engine::Instance<CameraScreenshotManager>::Register(this);
    // The screen exits (in the core) ask for the picture before their fade.
    ScreenServices::PrepareTexture() = [] {
        // The hook looks the manager up on each call and keeps no pointer, so it does nothing
        // while there is none.
        if (CameraScreenshotManager* m = Instance())
            m->PrepareTexture();
    };
}

void CameraScreenshotManager::OnDestroy()
{
    engine::Instance<CameraScreenshotManager>::Forget(this);
    _cachedScreen.reset();
    _rememberTexture.reset();
}

engine::Routine CameraScreenshotManager::CaptureScreen()
{
    _needSave = true;
    co_await engine::WaitForSeconds(1.0);
    // Without a usable screen the earlier _rememberTexture stays. A width of zero must end here
    // because it is the divisor of the scale below.
    if (!_cachedScreen || _cachedScreen->width() <= 0)
        co_return;
    // For a screen of 1920 x 1080 the scale is 256 / 1920, about 0.133, which gives a picture of
    // 256 x 144.
    _rememberTexture = ResizeTexture(*_cachedScreen, ImageFilterMode::Nearest,
                                     static_cast<float>(kPictureWidth) / static_cast<float>(_cachedScreen->width()));
    engine::Log::Info(engine::Str(" screen picture for '/Screen_", screenName, ".png' is ", _rememberTexture->width(),
                                  " x ", _rememberTexture->height(), "; no file is written"));
}

std::shared_ptr<engine::Texture2D> CameraScreenshotManager::ResizeTexture(const engine::Texture& source,
                                                                        ImageFilterMode, float scale)
{
    // Sizes only: the filter decides how pixels would be taken, and these textures carry none.
    auto size = [scale](int n) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(n) * scale))); };
    // Each side is rounded to the nearest whole number but kept at 1 or more: 3 rows at a scale of
    // 0.133 round to 0 and become 1.
    return std::make_shared<engine::Texture2D>(source.Name(), size(source.width()), size(source.height()));
}

std::shared_ptr<engine::Texture2D> CameraScreenshotManager::GetTextureFromSlot(int slot)
{
    const std::string file = engine::Str("/Screen_", slot, ".png");
    std::optional<std::pair<int, int>> png;
    if (SaveFiles::Exists(file))
        if (auto bytes = SaveFiles::ReadBytes(file))
            png = PngSize(*bytes);
    // A file that is missing, cannot be read or is no valid PNG ends here alike, so callers must
    // expect null.
    if (!png)
    {
        engine::Log::Info(" NOT found texture ");
        return nullptr;
    }
    engine::Log::Info(" found texture ");
    return std::make_shared<engine::Texture2D>(file, png->first, png->second, engine::PersistentData::File(file));
}

std::shared_ptr<engine::Texture2D> CameraScreenshotManager::toTexture2D(const engine::RenderTexture& renderTexture)
{
    // Takes over the name and size only; no picture data is copied.
    return std::make_shared<engine::Texture2D>(renderTexture.Name(), renderTexture.width(), renderTexture.height());
}
