/*
 * Applies a frame's recorded draws on the CPU, pixel by pixel, over 8-bit RGBA pictures. Run walks
 * the draws in order, finds the source pixels of each, lets Draw build a new picture, and then
 * either keeps it under its destination texture or makes it the frame. Draw picks one effect and
 * hands it as a per-pixel function to Map, which writes opaque pixels. Intermediate pictures last
 * for one call of Run, so a render texture written in an earlier call reads as the camera's
 * picture again.
 */
#include "engine/backend/ImageEffectPass.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine
{
namespace
{
struct Rgb
{
    float r, g, b;
};

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

// Coordinates outside the picture take the nearest edge pixel, so taps near the border still read
// something. The picture needs at least one pixel, which Run checks before drawing. Alpha is
// dropped.
Rgb At(const PixelImage& p, int x, int y)
{
    x = std::clamp(x, 0, p.width - 1);
    y = std::clamp(y, 0, p.height - 1);
    const uint8_t* q = &p.rgba[(static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4];
    return {q[0] / 255.0f, q[1] / 255.0f, q[2] / 255.0f};
}

// Unlike At, this does not clamp: the caller must stay inside the picture.
void Put(PixelImage& p, int x, int y, Rgb c)
{
    uint8_t* q = &p.rgba[(static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4];
    q[0] = Byte(c.r), q[1] = Byte(c.g), q[2] = Byte(c.b), q[3] = 255;
}

// A size of zero or less becomes one pixel, so Map's divisions by the output size hold.
PixelImage Blank(int w, int h)
{
    PixelImage p;
    p.width = std::max(w, 1);
    p.height = std::max(h, 1);
    p.rgba.assign(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4, 0);
    return p;
}

// Every destination pixel from the source at the same place (nearest), through `f(x, y, source)`.
template <class F>
PixelImage Map(const PixelImage& source, int w, int h, F f)
{
    PixelImage out = Blank(w, h);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
        {
            // `f` receives source coordinates, not destination ones. Shrinking 4 columns to 2, x =
            // 1 reads source column 2.
            int sx = x * source.width / out.width, sy = y * source.height / out.height;
            Put(out, x, y, f(sx, sy));
        }
    return out;
}

// The weights add up to 1, so white gives 1 and the tonal weights built from this stay within
// 0..1.
float Luma(Rgb c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// A top of 0.5 leaves the base unchanged, darker tops darken it and lighter ones lighten it: base
// 0.25 under top 1 becomes 0.5.
float OverlayBlend(float base, float top) { return base < 0.5f ? 2.0f * base * top : 1.0f - 2.0f * (1.0f - base) * (1.0f - top); }

// The result reuses Rgb: r holds the hue in degrees, g the saturation, b the lightness.
Rgb ToHsl(Rgb c)
{
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    float l = (mx + mn) * 0.5f, d = mx - mn;
    // Greys have no hue, and black or white would make a divisor below zero.
    if (d <= 1e-6f)
        return {0.0f, 0.0f, l};
    float s = l > 0.5f ? d / (2.0f - mx - mn) : d / (mx + mn);
    // Adding 6 keeps hues between magenta and red from going negative. Pure blue gives 0 + 4, so
    // 240 degrees.
    float h = mx == c.r ? (c.g - c.b) / d + (c.g < c.b ? 6.0f : 0.0f) : mx == c.g ? (c.b - c.r) / d + 2.0f : (c.r - c.g) / d + 4.0f;
    return {h * 60.0f, s, l};
}

float HueChannel(float p, float q, float t)
{
    // Wrapping here lets callers pass a hue shifted past either end of the circle.
    t = t - std::floor(t);
    if (t < 1.0f / 6.0f)
        return p + (q - p) * 6.0f * t;
    if (t < 0.5f)
        return q;
    if (t < 2.0f / 3.0f)
        return p + (q - p) * (2.0f / 3.0f - t) * 6.0f;
    return p;
}

Rgb FromHsl(Rgb hsl)
{
    float h = hsl.r / 360.0f, s = hsl.g, l = hsl.b;
    if (s <= 1e-6f)
        return {l, l, l};
    // p and q are the lowest and highest channel values. Lightness 0.5 at full saturation gives q
    // = 1 and p = 0.
    float q = l < 0.5f ? l * (1.0f + s) : l + s - l * s, p = 2.0f * l - q;
    return {HueChannel(p, q, h + 1.0f / 3.0f), HueChannel(p, q, h), HueChannel(p, q, h - 1.0f / 3.0f)};
}

Rgb Factors(const Material& m, std::string_view name)
{
    if (!m.HasProperty(name))
        return {1.0f, 1.0f, 1.0f};
    Vector4 v = m.GetVector(name);
    return {v.x, v.y, v.z};
}

PixelImage Draw(const BlitCommand& draw, const PixelImage& source, int w, int h, const ImageEffectPass::Loader& loader)
{
    // The tests below run in a fixed order and the first match returns, so a draw gets one effect
    // even if its material has properties of several; tap offsets win over any material.
    const Material* m = draw.materialState ? &*draw.materialState : nullptr;
    if (!draw.offsets.empty())
        return Map(source, w, h, [&](int x, int y) {
            Rgb sum{0.0f, 0.0f, 0.0f};
            for (Vector2 o : draw.offsets)
            {
                // Offsets count y upwards while rows run downwards, hence the minus.
                Rgb c = At(source, x + static_cast<int>(std::lround(o.x)), y - static_cast<int>(std::lround(o.y)));
                sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
            }
            float n = static_cast<float>(draw.offsets.size());
            return Rgb{sum.r / n, sum.g / n, sum.b / n};
        });
    if (m && m->HasProperty("_BlendText"))
    {
        std::optional<PixelImage> top;
        if (auto t = m->GetTexture("_BlendText"); t && loader)
            top = loader(*t);
        float offset = m->GetFloat("_Offset"), ratio = m->GetFloat("_Ratio");
        // Written as a negation so that NaN, like zero and negative widths, falls back to the full
        // width before the division below.
        if (!(ratio > 0.0f))
            ratio = 1.0f;
        return Map(source, w, h, [&](int x, int y) {
            Rgb base = At(source, x, y);
            if (!top || top->width <= 0)
                return base;
            // u runs 0..1 across the band. With offset 0.25 and ratio 0.5 on an 800-pixel-wide
            // source, x = 400 gives 0.5, the middle of the overlay; columns outside 200..599 keep
            // the base.
            float u = (static_cast<float>(x) / static_cast<float>(source.width) - offset) / ratio;
            if (u < 0.0f || u >= 1.0f)
                return base;
            int tx = static_cast<int>(u * static_cast<float>(top->width));
            int ty = y * top->height / source.height;
            const uint8_t* q = &top->rgba[(static_cast<size_t>(ty) * static_cast<size_t>(top->width) + static_cast<size_t>(tx)) * 4];
            float a = q[3] / 255.0f;
            Rgb o{OverlayBlend(base.r, q[0] / 255.0f), OverlayBlend(base.g, q[1] / 255.0f), OverlayBlend(base.b, q[2] / 255.0f)};
            return Rgb{base.r + (o.r - base.r) * a, base.g + (o.g - base.g) * a, base.b + (o.b - base.b) * a};
        });
    }
    if (m && (m->HasProperty("_Lights") || m->HasProperty("_Midtones") || m->HasProperty("_Shadows")))
    {
        Rgb lights = Factors(*m, "_Lights"), mids = Factors(*m, "_Midtones"), shadows = Factors(*m, "_Shadows");
        return Map(source, w, h, [&](int x, int y) {
            Rgb c = At(source, x, y);
            // The three weights sum to 1, so factors of 1 change nothing. At brightness 0.5 they
            // are 0.25 for shadows, 0.5 for midtones and 0.25 for lights.
            float l = Luma(c), ws = (1.0f - l) * (1.0f - l), wl = l * l, wm = 1.0f - ws - wl;
            return Rgb{c.r * (ws * shadows.r + wm * mids.r + wl * lights.r),
                       c.g * (ws * shadows.g + wm * mids.g + wl * lights.g),
                       c.b * (ws * shadows.b + wm * mids.b + wl * lights.b)};
        });
    }
    if (m && m->HasProperty("_HSL"))
    {
        Vector4 a = m->GetVector("_HSL");
        return Map(source, w, h, [&](int x, int y) {
            Rgb hsl = ToHsl(At(source, x, y));
            // Hue needs no clamp because HueChannel wraps it; saturation and lightness do.
            return FromHsl({hsl.r + a.x, Clamp01(hsl.g + a.y), Clamp01(hsl.b + a.z)});
        });
    }
    return Map(source, w, h, [&](int x, int y) { return At(source, x, y); });
}
} // namespace

bool ImageEffectPass::Run(const std::vector<BlitCommand>& draws, PixelImage& frame, const Loader& loader)
{
    std::map<const Texture*, PixelImage> made;
    bool reachedScreen = false;
    for (const BlitCommand& draw : draws)
    {
        if (!draw.source)
            continue;
        const PixelImage* source = nullptr;
        // Declared outside the branches because `source` may point into it until Draw has
        // finished.
        std::optional<PixelImage> loaded;
        // Pictures made earlier in this call are looked up first; otherwise a render texture
        // already drawn into would read as the camera's picture.
        if (auto it = made.find(draw.source.get()); it != made.end())
            source = &it->second;
        else if (dynamic_cast<const RenderTexture*>(draw.source.get()))
            source = &frame; // the camera's picture
        else if (loader && (loaded = loader(*draw.source)))
            source = &*loaded;
        if (!source || source->width <= 0 || source->height <= 0)
            continue;
        int w = draw.destination ? draw.destination->width() : frame.width;
        int h = draw.destination ? draw.destination->height() : frame.height;
        // Draw returns a separate picture, so a draw may read and replace the same texture or the
        // frame.
        PixelImage result = Draw(draw, *source, w, h, loader);
        if (draw.destination)
            made[draw.destination.get()] = std::move(result);
        else
        {
            // Taken from the old frame before it is overwritten, so the number keeps rising.
            result.version = frame.version + 1;
            frame = std::move(result);
            reachedScreen = true;
        }
    }
    return reachedScreen;
}

std::optional<PixelImage> ImageEffectPass::LoadFile(const Texture& texture)
{
    auto* t2d = dynamic_cast<const Texture2D*>(&texture);
    if (!t2d || t2d->File().empty())
        return std::nullopt;
    SDL_Surface* loaded = IMG_Load(t2d->File().c_str());
    if (!loaded)
        return std::nullopt;
    // RGBA32 puts the bytes in memory as R, G, B, A on either byte order, which is the layout At
    // and Put index.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        return std::nullopt;
    PixelImage p = Blank(rgba->w, rgba->h);
    // Rows are copied one by one because the surface's pitch may exceed width * 4, while
    // PixelImage rows are packed.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    static_cast<size_t>(rgba->w) * 4, p.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return p;
}

} // namespace engine
