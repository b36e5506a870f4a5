#pragma once
// Draws a DrawList with an SDL renderer: quads and lines as geometry, texts with SDL_ttf (DejaVu
// Sans from content/fonts/ or from Debian's fonts-dejavu-core), images with SDL_image. Rendered
// texts and loaded images are kept between frames and let go once unused for a while.
//
// An image file that cannot be read is drawn as its tinted quad with a cross, with one log line per
// file; without a font, texts are left out with one log line.

#include <memory>
#include <string>

#include "engine/backend/DrawList.h"

struct SDL_Renderer;

namespace engine
{

class SdlPainter
{
public:
    // `contentDir` is where content/fonts/ is looked for first.
    SdlPainter(SDL_Renderer* renderer, std::string contentDir);
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Clears to the list's background and draws every command; the renderer's output is
    // `height` pixels high (screen y grows upwards, SDL's downwards).
    void Paint(const DrawList& list, int height);

    bool HasFont() const;
    size_t CachedTextures() const;

    // The font file texts use: a .ttf in <content>/fonts/, else DejaVu Sans from Debian; empty if none.
    static std::string FindFont(const std::string& contentDir);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
