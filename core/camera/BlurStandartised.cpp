/*
 * Blurs a camera image by shrinking it, running four-tap passes between temporary textures and
 * stretching the result over the destination. OnRenderImage drives the work: DownSample4x first,
 * then EntryFor for the pass count and spread, then FourTapCone once per pass. The tap blits draw
 * with one static material that material() builds on demand, so disabling one instance makes the
 * next user rebuild it.
 */
#include "core/camera/BlurStandartised.h"

#include <limits>

#include "engine/camera/CameraSystem.h"
#include "engine/log/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

using engine::RenderTexture;
using engine::Vector2;

ENGINE_DEFINE_CLASS(BlurStandartised, "BlurStandartised")
{
    builder.Field("ValuesDictionary", &BlurStandartised::ValuesDictionary);
    builder.Field("blurShader", &BlurStandartised::blurShader);
}

// Returns a reference so that material() can fill the slot and OnDisable can empty it.
std::shared_ptr<engine::Material>& BlurStandartised::SharedMaterial()
{
    static std::shared_ptr<engine::Material> m_Material;
    return m_Material;
}

std::shared_ptr<engine::Material> BlurStandartised::material()
{
    auto& m = SharedMaterial();
    // Whichever instance gets here first after a reset supplies the shader for all of them.
    if (!m)
        m = engine::Material::Create(blurShader, "BlurStandartised");
    return m;
}

void BlurStandartised::Start()
{
    if (!blurShader || !blurShader->isSupported())
    {
        engine::Log::Warning(engine::Str("BlurStandartised on '", Name(), "': ",
                                         blurShader ? "the shader is not supported" : "no shader", "; the blur is off"));
        SetEnabled(false);
    }
}

void BlurStandartised::OnDisable() { SharedMaterial().reset(); }

void BlurStandartised::DownSample4x(const std::shared_ptr<RenderTexture>& source,
                                    const std::shared_ptr<RenderTexture>& dest)
{
    engine::Graphics::BlitMultiTap(source, dest, material(), {{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}});
}

void BlurStandartised::FourTapCone(const std::shared_ptr<RenderTexture>& source,
                                   const std::shared_ptr<RenderTexture>& dest, int iteration, float rr)
{
    // Each pass reaches further out when rr is positive: with rr = 0.6, passes 0, 1 and 2 use
    // offsets 0.5, 1.1 and 1.7.
    float off = 0.5f + static_cast<float>(iteration) * rr;
    engine::Graphics::BlitMultiTap(source, dest, material(), {{-off, -off}, {-off, off}, {off, off}, {off, -off}});
}

Vector2 BlurStandartised::EntryFor(Vector2 screen) const
{
    // An empty table yields (0, 0), which leaves just the downsampled image. The flag limits the
    // error to once per component, since this lookup runs for every rendered image.
    if (ValuesDictionary.Count() == 0)
    {
        if (!_reportedEmptyTable)
            engine::Log::Error(engine::Str("BlurStandartised on '", Name(), "': the table is empty; no blur passes"));
        _reportedEmptyTable = true;
        return {};
    }
    // The search starts from a key at the far negative end of the float range, so an ordinary
    // table key beats it. For a 1280 x 720 screen, key (1920, 1080) is about 734 away and key
    // (1024, 768) about 260, so the second one wins.
    const float lowest = -std::numeric_limits<float>::max();
    Vector2 bestKey{lowest, lowest};
    Vector2 best;
    for (const auto& [key, value] : ValuesDictionary)
        if (Vector2::Distance(key, screen) < Vector2::Distance(bestKey, screen))
        {
            bestKey = key;
            best = value;
        }
    return best;
}

void BlurStandartised::OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                                     const std::shared_ptr<RenderTexture>& destination)
{
    // Integer division drops the remainder: a 1366 x 768 source gets a 341 x 192 buffer.
    int w = source->width() / 4;
    int h = source->height() / 4;
    auto buffer = RenderTexture::GetTemporary(w, h, 0);
    DownSample4x(source, buffer);
    Vector2 entry = EntryFor({static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())});
    // A fractional pass count rounds up: 2.5 runs passes 0, 1 and 2. Zero or less runs none.
    for (int i = 0; entry.x > static_cast<float>(i); ++i)
    {
        // A pass reads one texture and writes another. Its input is released straight afterwards,
        // so the loop holds at most two temporaries and leaves one for the final blit.
        auto next = RenderTexture::GetTemporary(w, h, 0);
        FourTapCone(buffer, next, i, entry.y);
        RenderTexture::ReleaseTemporary(buffer);
        buffer = next;
    }
    engine::Graphics::Blit(buffer, destination);
    RenderTexture::ReleaseTemporary(buffer);
}
