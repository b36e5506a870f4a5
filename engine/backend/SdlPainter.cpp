/*
 * Draws a list of commands in order with an SDL renderer, turning bottom-left coordinates into
 * SDL's top-left ones. Texts, image files and run-time pixels become cached textures stamped with
 * the current frame number; idle ones are freed after the last command, when no drawing code holds
 * a pointer to them any more. Tint and blend mode belong to the shared textures, so draws set the
 * tint they need and additive passes put the blend mode back. The renderer is borrowed and must
 * outlive the painter, whose destructor frees the textures made with it.
 */
#include "engine/backend/SdlPainter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"

namespace engine
{
namespace
{
const char* const kDebianFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Entries unused for this many frames are freed once the caches grow past their soft size.
constexpr uint64_t kIdleFrames = 120;
// Counted for texts and images separately; it is no hard limit, as entries in recent use stay
// however many there are.
constexpr size_t kSoftCacheSize = 256;
// The most copies of a picture a mesh's texture coordinates may span and still repeat it.
constexpr int kMaxRepeats = 64;

// Clamps before scaling, so colours beyond 0..1 saturate and do not wrap around: 0.5 gives 128 and
// 1.7 gives 255.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// An entry with a null texture remembers a failure, which keeps a bad file from being read again
// on each frame.
struct CachedTexture
{
    SDL_Texture* texture = nullptr; // null: the file could not be read
    int width = 0;
    int height = 0;
    uint64_t lastUsed = 0;
};
} // namespace

struct SdlPainter::Impl
{
    SDL_Renderer* renderer;
    std::string fontFile;
    bool ttf = false;
    bool fontMissingLogged = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts; // by file and pixel size
    std::unordered_map<std::string, CachedTexture> texts;
    std::unordered_map<std::string, CachedTexture> images;
    // Run-time pixels (video frames), by their buffer; `version` says which pixels were taken.
    struct PixelTexture
    {
        std::weak_ptr<const PixelImage> source;
        CachedTexture texture;
        uint64_t version = 0;
    };
    std::unordered_map<const PixelImage*, PixelTexture> pixelTextures;
    uint64_t frame = 0;
    // Height of the output for the frame being painted; Paint sets it before any drawing, since
    // Flip depends on it.
    int height = 0;
    SDL_Texture* filtered = nullptr; // the picture after a filter, reused from frame to frame
    int filteredWidth = 0, filteredHeight = 0;

    // At height 600, a point with y = 100 lands on SDL row 500.
    SDL_FPoint Flip(Vector2 p) const { return {p.x, static_cast<float>(height) - p.y}; }

    // Corners go bottom-left, top-left, top-right, bottom-right for an unturned quad. SDL's v runs
    // down from the image's top, so uv rows 0.25..0.5 become v0 = 0.75 at the bottom and v1 = 0.5
    // at the top.
    void Quad(const ScreenQuad& q, Color color, SDL_Texture* texture = nullptr, Rect uv = {0, 0, 1, 1})
    {
        SDL_Color c = ToSdl(color);
        float u0 = uv.xMin(), u1 = uv.xMax(), v0 = 1.0f - uv.yMin(), v1 = 1.0f - uv.yMax();
        SDL_Vertex v[4] = {
            {Flip(q[0]), c, {u0, v0}},
            {Flip(q[1]), c, {u0, v1}},
            {Flip(q[2]), c, {u1, v1}},
            {Flip(q[3]), c, {u1, v0}},
        };
        // Two triangles that share the diagonal from corner 0 to corner 2.
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, texture, v, 4, indices, 6);
    }

    // Thin lines go to SDL's own line drawing; wider ones become a quad reaching half the width to
    // each side.
    void Segment(Vector2 a, Vector2 b, Color color, float width)
    {
        if (width <= 1.5f)
        {
            SDL_Color c = ToSdl(color);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_FPoint fa = Flip(a), fb = Flip(b);
            SDL_RenderDrawLineF(renderer, fa.x, fa.y, fb.x, fb.y);
            return;
        }
        Vector2 d = (b - a).Normalized();
        // Without a direction there is no normal to take, so a zero-length segment is treated as
        // horizontal.
        if (d == Vector2{})
            d = {1.0f, 0.0f};
        // From (0, 0) to (10, 0) at width 4, n is (0, 2) and the corners are (0, -2), (0, 2), (10,
        // 2), (10, -2), the order Quad expects.
        Vector2 n = Vector2{-d.y, d.x} * (width * 0.5f);
        Quad({a - n, a + n, b + n, b - n}, color);
    }

    // A text's own font, else the painter's; null when neither opens.
    TTF_Font* Font(const std::string& file, int pixels)
    {
        if (!ttf)
            return nullptr;
        if (file.empty() || file == fontFile)
            return OpenFont(fontFile, pixels);
        if (TTF_Font* f = OpenFont(file, pixels))
            return f;
        return OpenFont(fontFile, pixels);
    }

    TTF_Font* OpenFont(const std::string& file, int pixels)
    {
        if (file.empty())
            return nullptr;
        // A TTF_Font is opened at one pixel size, so each size of a file needs an entry of its
        // own.
        auto key = std::make_pair(file, pixels);
        auto it = fonts.find(key);
        if (it != fonts.end())
            return it->second;
        TTF_Font* f = TTF_OpenFont(file.c_str(), pixels);
        // One line per file, not per size.
        bool logged = std::any_of(fonts.begin(), fonts.end(), [&](const auto& e) { return e.first.first == file; });
        if (!f && !logged)
            Log::Warning(Str("display: cannot open the font '", file, "': ", TTF_GetError()));
        // Stored only after the check above, which would otherwise find this very entry and hold
        // the warning back. A null font is kept as well, so the file is not opened again at this
        // size.
        fonts[key] = f;
        return f;
    }

    // Renders a text once per size, font and wording, and gives null when that failed. The pointer
    // stays valid while further entries are added, because an unordered_map does not move its
    // elements; only eviction ends it.
    const CachedTexture* TextTexture(const std::string& text, const std::string& file, int pixels)
    {
        std::string key = Str(pixels, '\n', file, '\n', text);
        auto it = texts.find(key);
        if (it == texts.end())
        {
            CachedTexture entry;
            // Rendered in white, so the tint set at drawing time gives the final colour and one
            // texture serves all colours.
            if (TTF_Font* font = Font(file, pixels))
                if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}))
                {
                    entry.texture = SDL_CreateTextureFromSurface(renderer, s);
                    entry.width = s->w;
                    entry.height = s->h;
                    SDL_FreeSurface(s);
                    if (entry.texture)
                        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                }
            it = texts.emplace(std::move(key), entry).first;
        }
        it->second.lastUsed = frame;
        return it->second.texture ? &it->second : nullptr;
    }

    const CachedTexture* ImageTexture(const std::string& file)
    {
        auto it = images.find(file);
        if (it == images.end())
        {
            CachedTexture entry;
            entry.texture = IMG_LoadTexture(renderer, file.c_str());
            if (entry.texture)
            {
                SDL_QueryTexture(entry.texture, nullptr, nullptr, &entry.width, &entry.height);
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            }
            else
                Log::Warning(Str("display: cannot read the image '", file, "': ", IMG_GetError()));
            it = images.emplace(file, entry).first;
        }
        it->second.lastUsed = frame;
        return it->second.texture ? &it->second : nullptr;
    }

    // The picture repeated `across` x `up` times, for texture coordinates that run past 0..1 (the
    // display itself does not wrap them).
    const CachedTexture* RepeatedImageTexture(const std::string& file, int across, int up)
    {
        // Repeated pictures share the cache with plain files; the line break and the counts, as in
        // "a.png\n3x1", keep their keys apart.
        std::string key = Str(file, "\n", across, "x", up);
        auto it = images.find(key);
        if (it == images.end())
        {
            CachedTexture entry;
            if (SDL_Surface* one = IMG_Load(file.c_str()))
            {
                SDL_Surface* many = SDL_CreateRGBSurfaceWithFormat(0, one->w * across, one->h * up, 32, SDL_PIXELFORMAT_RGBA32);
                if (many)
                {
                    // Without blending the blit copies alpha as it is; blending onto the empty
                    // surface would darken translucent pixels.
                    SDL_SetSurfaceBlendMode(one, SDL_BLENDMODE_NONE);
                    for (int y = 0; y < up; ++y)
                        for (int x = 0; x < across; ++x)
                        {
                            SDL_Rect at{x * one->w, y * one->h, one->w, one->h};
                            SDL_BlitSurface(one, nullptr, many, &at);
                        }
                    entry.texture = SDL_CreateTextureFromSurface(renderer, many);
                    entry.width = many->w;
                    entry.height = many->h;
                    SDL_FreeSurface(many);
                    if (entry.texture)
                        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                }
                SDL_FreeSurface(one);
            }
            // A failure is stored without a log line; the caller then goes on with the single
            // picture.
            it = images.emplace(std::move(key), entry).first;
        }
        it->second.lastUsed = frame;
        return it->second.texture ? &it->second : nullptr;
    }

    void Text(const DrawCommand& c)
    {
        // The font size is a whole number of pixels from 4 to 256, which also bounds the size of
        // the cached textures.
        int pixels = std::clamp(static_cast<int>(std::lround(c.size)), 4, 256);
        const CachedTexture* t = TextTexture(c.text, c.font, pixels);
        if (!t)
        {
            if (!fontMissingLogged)
                Log::Warning("display: no font could be opened; texts are not drawn");
            fontMissingLogged = true;
            return;
        }
        Vector2 at = c.points[0];
        // The anchor is the part of the text that sits on the point. A 100x20 text anchored at
        // (0.5, 0.5) on (200, 300) gets x = 150 and top = 310, which is SDL row 290 at height 600.
        float x = at.x - c.anchor.x * t->width;
        float top = at.y + (1.0f - c.anchor.y) * t->height;
        SDL_FRect dst{x, static_cast<float>(height) - top, static_cast<float>(t->width), static_cast<float>(t->height)};
        SDL_Color col = ToSdl(c.color);
        if (c.shadow)
        {
            SDL_SetTextureColorMod(t->texture, 0, 0, 0);
            // The shadow has three quarters of the text's alpha, so it fades along with it: 255
            // gives 191.
            SDL_SetTextureAlphaMod(t->texture, static_cast<Uint8>(col.a * 3 / 4));
            // The offset grows with the text, 2 pixels at size 32, and never falls below one
            // pixel.
            float o = std::max(1.0f, std::round(c.size / 16.0f));
            SDL_FRect shadow{dst.x + o, dst.y + o, dst.w, dst.h};
            SDL_RenderCopyF(renderer, t->texture, nullptr, &shadow);
        }
        // Set on every draw, because the texture still carries the tint of the shadow or of
        // another command with the same text.
        SDL_SetTextureColorMod(t->texture, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(t->texture, col.a);
        SDL_RenderCopyF(renderer, t->texture, nullptr, &dst);
    }

    // An unturned quad (maybe mirrored) is copied as a rectangle: SDL's software triangles sample
    // small textures wrongly, and a copy is cheaper anyway.
    bool CopyUpright(const ScreenQuad& q, Color color, const CachedTexture& t, Rect uv)
    {
        // The comparison is exact: edges that are off by any amount count as turned, and false
        // tells the caller to use Quad instead.
        if (q[0].x != q[1].x || q[1].y != q[2].y || q[2].x != q[3].x || q[3].y != q[0].y)
            return false;
        int flip = SDL_FLIP_NONE;
        // Corner 3 left of corner 0 means mirrored sideways; corner 1 below corner 0 means upside
        // down. The target box is always upright, so the flip flags carry the mirroring.
        if (q[3].x < q[0].x)
            flip |= SDL_FLIP_HORIZONTAL;
        if (q[1].y < q[0].y)
            flip |= SDL_FLIP_VERTICAL;
        // uv counts from the image's bottom-left, SDL's source rectangle from its top-left.
        float u0 = std::clamp(uv.xMin(), 0.0f, 1.0f), u1 = std::clamp(uv.xMax(), 0.0f, 1.0f);
        float v0 = std::clamp(uv.yMin(), 0.0f, 1.0f), v1 = std::clamp(uv.yMax(), 0.0f, 1.0f);
        // For a 64x32 image with uv x 0.5..1 and y 0..0.25, the source is x = 32, y = 24, 32 wide
        // and 8 high.
        SDL_Rect src{static_cast<int>(std::lround(u0 * t.width)), static_cast<int>(std::lround((1.0f - v1) * t.height)),
                     static_cast<int>(std::lround((u1 - u0) * t.width)),
                     static_cast<int>(std::lround((v1 - v0) * t.height))};
        // The part rounds to no pixels, so there is nothing to draw; true keeps the caller from
        // trying again with Quad.
        if (src.w <= 0 || src.h <= 0)
            return true;
        Rect box = DrawList::Bounds(q);
        SDL_FRect dst{box.xMin(), static_cast<float>(height) - box.yMax(), box.width, box.height};
        SDL_Color col = ToSdl(color);
        SDL_SetTextureColorMod(t.texture, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(t.texture, col.a);
        SDL_RenderCopyExF(renderer, t.texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        // The cached texture is handed back untinted for its next user.
        SDL_SetTextureColorMod(t.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(t.texture, 255);
        return true;
    }

    const CachedTexture* PixelsTexture(const std::shared_ptr<const PixelImage>& pixels)
    {
        // The upload reads width * height * 4 bytes, so a shorter buffer must be refused here: 4x2
        // pixels need 32 bytes.
        if (!pixels || pixels->width <= 0 || pixels->height <= 0 ||
            pixels->rgba.size() < static_cast<size_t>(pixels->width) * static_cast<size_t>(pixels->height) * 4)
            return nullptr;
        PixelTexture& entry = pixelTextures[pixels.get()];
        CachedTexture& t = entry.texture;
        // A fresh entry also comes this way, since its empty weak pointer never equals a real
        // buffer.
        if (entry.source.lock() != pixels || t.width != pixels->width || t.height != pixels->height)
        {
            // A new buffer at a reused address, or a new size.
            if (t.texture)
                SDL_DestroyTexture(t.texture);
            // Cleared before creating, so that after a failure the size stays 0 and the next draw
            // tries again.
            t = {};
            t.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, pixels->width,
                                          pixels->height);
            if (!t.texture)
                return nullptr;
            SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
            t.width = pixels->width;
            t.height = pixels->height;
            entry.source = pixels;
            entry.version = pixels->version + 1; // forces the upload below
        }
        // Pixels are uploaded only when their version differs, so an image that stands still costs
        // no copy per frame.
        if (entry.version != pixels->version)
        {
            SDL_UpdateTexture(t.texture, nullptr, pixels->rgba.data(), pixels->width * 4);
            entry.version = pixels->version;
        }
        t.lastUsed = frame;
        return &t;
    }

    // Run-time pixels win over a file name. Null means that neither gives a texture, and the
    // caller decides what to draw instead.
    const CachedTexture* TextureOf(const DrawCommand& c)
    {
        if (c.pixels)
            return PixelsTexture(c.pixels);
        return c.text.empty() ? nullptr : ImageTexture(c.text);
    }

    // Draws the textured quad once, or, brightened, again on top with added light: together that is
    // the picture times the lightness (as far as the display's range goes).
    void TexturedQuad(const DrawCommand& c, const CachedTexture& t)
    {
        float lightness = std::max(c.lightness, 0.0f);
        Color base = c.color;
        // Darkening needs no second pass, as the tint alone can do it; alpha is left as it is.
        if (lightness < 1.0f)
            base = {base.r * lightness, base.g * lightness, base.b * lightness, base.a};
        if (!CopyUpright(c.points, base, t, c.uv))
            Quad(c.points, base, t.texture, c.uv);
        // Each pass adds at most one more times the picture: lightness 2.5 draws it once normally,
        // then adds 1.0 and 0.5. A rest of 0.004 is about one step of 255 and is not worth a pass.
        for (float extra = lightness - 1.0f; extra > 0.004f; extra -= 1.0f)
        {
            float k = std::min(extra, 1.0f);
            Color add{c.color.r * k, c.color.g * k, c.color.b * k, c.color.a};
            SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_ADD);
            if (!CopyUpright(c.points, add, t, c.uv))
                Quad(c.points, add, t.texture, c.uv);
            // Other commands share this cached texture and expect normal blending.
            SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        }
    }

    void Image(const DrawCommand& c)
    {
        if (const CachedTexture* t = TextureOf(c))
        {
            TexturedQuad(c, *t);
            return;
        }
        // A clear stand-in: the tinted quad with a cross.
        Quad(c.points, c.color.WithAlpha(c.color.a * 0.35f));
        Segment(c.points[0], c.points[2], c.color, 2.0f);
        Segment(c.points[1], c.points[3], c.color, 2.0f);
    }

    void Triangles(const DrawCommand& c)
    {
        const CachedTexture* t = (c.pixels || !c.text.empty()) ? TextureOf(c) : nullptr;
        // Only whole triangles are drawn: 8 vertices give 6, and the last two are dropped.
        size_t n = c.vertices.size() / 3 * 3;
        // Texture coordinates past 0..1 repeat the picture: drawn from a texture holding as many
        // copies as they span (a few at most), with the coordinates moved into it.
        Vector2 uvOrigin{0.0f, 0.0f}, uvScale{1.0f, 1.0f};
        // Run-time pixels are left out, because the repeated texture is built from an image file.
        if (t && !c.pixels && !c.uvs.empty())
        {
            float u0 = c.uvs[0].x, u1 = u0, v0 = c.uvs[0].y, v1 = v0;
            for (const Vector2& uv : c.uvs)
                u0 = std::min(u0, uv.x), u1 = std::max(u1, uv.x), v0 = std::min(v0, uv.y), v1 = std::max(v1, uv.y);
            // Tolerates rounding in the coordinates, so a u of 1.00005 does not ask for a second
            // copy.
            const float slack = 1e-4f;
            if (std::isfinite(u0) && std::isfinite(u1) && std::isfinite(v0) && std::isfinite(v1) &&
                (u0 < -slack || u1 > 1.0f + slack || v0 < -slack || v1 > 1.0f + slack))
            {
                // For u from -0.5 to 1.5, uFrom is -1 and across is 2 - (-1) = 3; a u of -0.5 then
                // becomes (-0.5 + 1) / 3, about 0.167, inside the first of the three copies.
                float uFrom = std::floor(u0 + slack), vFrom = std::floor(v0 + slack);
                int across = std::max(1, static_cast<int>(std::ceil(u1 - slack) - uFrom));
                int up = std::max(1, static_cast<int>(std::ceil(v1 - slack) - vFrom));
                // With too many copies, or when the repeated texture cannot be made, the single
                // picture and the unchanged coordinates stay in use.
                if (across * up <= kMaxRepeats)
                    if (const CachedTexture* repeated = RepeatedImageTexture(c.text, across, up))
                    {
                        t = repeated;
                        uvOrigin = {uFrom, vFrom};
                        uvScale = {1.0f / static_cast<float>(across), 1.0f / static_cast<float>(up)};
                    }
            }
        }
        std::vector<SDL_Vertex> v(n);
        float lightness = std::max(c.lightness, 0.0f);
        // Builds and draws all vertices with their colours scaled by k; each pass overwrites the
        // same vertex buffer. Missing colours count as white and missing coordinates as (0, 0).
        auto fill = [&](float k, bool additive) {
            for (size_t i = 0; i < n; ++i)
            {
                Color col = i < c.colors.size() ? c.colors[i] : Color::White();
                if (additive || k < 1.0f)
                    col = {col.r * k, col.g * k, col.b * k, col.a};
                Vector2 uv = i < c.uvs.size() ? c.uvs[i] : Vector2{};
                uv = {(uv.x - uvOrigin.x) * uvScale.x, (uv.y - uvOrigin.y) * uvScale.y};
                v[i] = {Flip(c.vertices[i]), ToSdl(col), {uv.x, 1.0f - uv.y}};
            }
            SDL_RenderGeometry(renderer, t ? t->texture : nullptr, v.data(), static_cast<int>(n), nullptr, 0);
        };
        fill(std::min(lightness, 1.0f), false);
        // The passes below add light through the texture's blend mode, so triangles without a
        // texture stop at their plain colours.
        if (!t)
            return;
        for (float extra = lightness - 1.0f; extra > 0.004f; extra -= 1.0f)
        {
            SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_ADD);
            fill(std::min(extra, 1.0f), true);
            SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_BLEND);
        }
    }

    static void Evict(std::unordered_map<std::string, CachedTexture>& cache, uint64_t frame)
    {
        if (cache.size() <= kSoftCacheSize)
            return;
        for (auto it = cache.begin(); it != cache.end();)
        {
            // At frame 500, an entry last used at 379 goes and one from 380 stays. Stamps never
            // run ahead of the frame counter, so the unsigned difference cannot wrap.
            if (frame - it->second.lastUsed > kIdleFrames)
            {
                if (it->second.texture)
                    SDL_DestroyTexture(it->second.texture);
                it = cache.erase(it);
            }
            else
                ++it;
        }
    }

    // Reads back what is drawn so far, lets the filter change it and puts it back.
    void Filter(const DrawCommand& c)
    {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0)
            return;
        PixelImage pixels;
        pixels.width = w;
        pixels.height = h;
        pixels.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(), w * 4) != 0)
            return;
        // The filter reports a change by altering the version; if it did not, or if it changed the
        // size, the drawn picture stays untouched.
        uint64_t before = pixels.version;
        c.filter(pixels);
        if (pixels.version == before || pixels.width != w || pixels.height != h)
            return;
        if (!filtered || filteredWidth != w || filteredHeight != h)
        {
            if (filtered)
                SDL_DestroyTexture(filtered);
            filtered = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
            filteredWidth = w, filteredHeight = h;
            if (!filtered)
                return;
        }
        SDL_UpdateTexture(filtered, nullptr, pixels.rgba.data(), w * 4);
        // The filtered picture replaces what is there, alpha included, and is not blended over it.
        SDL_SetTextureBlendMode(filtered, SDL_BLENDMODE_NONE);
        // Covers the whole output, though a clip rectangle set in Paint still limits which part
        // changes.
        SDL_RenderCopy(renderer, filtered, nullptr, nullptr);
    }

    // Unlike Evict, works at any cache size: an entry goes as soon as its buffer is gone, or once
    // it has been idle too long.
    void EvictPixels()
    {
        for (auto it = pixelTextures.begin(); it != pixelTextures.end();)
        {
            if (it->second.source.expired() || frame - it->second.texture.lastUsed > kIdleFrames)
            {
                if (it->second.texture.texture)
                    SDL_DestroyTexture(it->second.texture.texture);
                it = pixelTextures.erase(it);
            }
            else
                ++it;
        }
    }

    // Frees all textures and fonts and leaves the caches empty. It must run while the renderer
    // still exists and before TTF_Quit.
    void Release()
    {
        for (auto& [key, entry] : pixelTextures)
            if (entry.texture.texture)
                SDL_DestroyTexture(entry.texture.texture);
        pixelTextures.clear();
        if (filtered)
            SDL_DestroyTexture(filtered);
        filtered = nullptr;
        for (auto* cache : {&texts, &images})
        {
            for (auto& [key, entry] : *cache)
                if (entry.texture)
                    SDL_DestroyTexture(entry.texture);
            cache->clear();
        }
        for (auto& [size, font] : fonts)
            if (font)
                TTF_CloseFont(font);
        fonts.clear();
    }
};

SdlPainter::SdlPainter(SDL_Renderer* renderer, std::string contentDir) : _impl(std::make_unique<Impl>())
{
    _impl->renderer = renderer;
    // Remembered so that TTF_Quit is called only for a start that succeeded; without the library,
    // pictures and shapes are still drawn.
    _impl->ttf = TTF_Init() == 0;
    if (!_impl->ttf)
        Log::Warning(Str("display: the text library did not start: ", TTF_GetError()));
    _impl->fontFile = FindFont(contentDir);
    if (_impl->fontFile.empty())
        Log::Warning("display: no font found in content/fonts/ nor DejaVu Sans; texts are not drawn");
}

SdlPainter::~SdlPainter()
{
    // Fonts have to be closed before the text library shuts down.
    _impl->Release();
    if (_impl->ttf)
        TTF_Quit();
}

// Tells that a font file was found, not that it can be opened.
bool SdlPainter::HasFont() const { return _impl->ttf && !_impl->fontFile.empty(); }

// Counts remembered failures too, but neither run-time pixel textures nor the filter's texture.
size_t SdlPainter::CachedTextures() const { return _impl->texts.size() + _impl->images.size(); }

// Picks the first .ttf or .otf file in the content's fonts folder, else the system's DejaVu Sans,
// else an empty string. Extensions are compared exactly, so ".TTF" does not count.
std::string SdlPainter::FindFont(const std::string& contentDir)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir = fs::path(contentDir) / "fonts";
    if (fs::is_directory(dir, ec))
    {
        // The set sorts the paths, so the choice does not depend on the order in which the disk
        // lists them.
        std::set<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir, ec))
        {
            std::string ext = entry.path().extension().string();
            if (entry.is_regular_file(ec) && (ext == ".ttf" || ext == ".otf"))
                found.insert(entry.path());
        }
        if (!found.empty())
            return found.begin()->string();
    }
    return fs::exists(kDebianFont, ec) ? std::string(kDebianFont) : std::string();
}

void SdlPainter::Paint(const DrawList& list, int height)
{
    Impl& p = *_impl;
    // Advanced before any drawing, so that textures used now carry this frame's number and survive
    // the eviction below.
    ++p.frame;
    p.height = height;
    SDL_Color bg = ToSdl(list.Background());
    SDL_SetRenderDrawBlendMode(p.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(p.renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(p.renderer);
    // Applies to shapes drawn without a texture; textures carry a blend mode of their own.
    SDL_SetRenderDrawBlendMode(p.renderer, SDL_BLENDMODE_BLEND);
    bool clipping = false;
    for (const DrawCommand& c : list.Commands())
    {
        // Edges round outwards so that no partly covered pixel is lost: at height 600, a clip from
        // y = 100.4 to 200.6 gives row 399 and a height of 201 - 100 = 101.
        if (c.clipped)
        {
            // SDL counts rows from the top; the list from the bottom.
            SDL_Rect r{static_cast<int>(std::floor(c.clip.xMin())),
                       static_cast<int>(std::floor(static_cast<float>(height) - c.clip.yMax())),
                       static_cast<int>(std::ceil(c.clip.xMax()) - std::floor(c.clip.xMin())),
                       static_cast<int>(std::ceil(c.clip.yMax()) - std::floor(c.clip.yMin()))};
            r.w = std::max(r.w, 0);
            r.h = std::max(r.h, 0);
            SDL_RenderSetClipRect(p.renderer, &r);
            clipping = true;
        }
        else if (clipping)
        {
            // The clip is renderer state that outlasts a command, so it is lifted once at the
            // first unclipped command after a clipped one.
            SDL_RenderSetClipRect(p.renderer, nullptr);
            clipping = false;
        }
        switch (c.kind)
        {
        case DrawKind::Fill:
            p.Quad(c.points, c.color);
            break;
        case DrawKind::Outline:
            // The remainder closes the outline: the last edge runs from corner 3 back to corner 0.
            for (int i = 0; i < 4; ++i)
                p.Segment(c.points[static_cast<size_t>(i)], c.points[static_cast<size_t>((i + 1) % 4)], c.color,
                          c.width);
            break;
        case DrawKind::Line:
            p.Segment(c.points[0], c.points[1], c.color, c.width);
            break;
        case DrawKind::Text:
            p.Text(c);
            break;
        case DrawKind::Image:
            p.Image(c);
            break;
        case DrawKind::Triangles:
            p.Triangles(c);
            break;
        case DrawKind::Filter:
            p.Filter(c);
            break;
        }
    }
    // A clip left by the last command would otherwise cut whatever is drawn on the renderer next.
    if (clipping)
        SDL_RenderSetClipRect(p.renderer, nullptr);
    Impl::Evict(p.texts, p.frame);
    Impl::Evict(p.images, p.frame);
    p.EvictPixels();
}

} // namespace engine
