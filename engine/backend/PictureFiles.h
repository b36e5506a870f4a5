#pragma once
// Which picture files the display can draw: the file and part of it that a sprite, a texture or a
// skeleton attachment's image name shows, when that file is on disk. Answers are kept, so the disk
// is asked once per file.

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/math/Rect.h"

namespace engine
{

class Sprite;
class Texture;

struct Picture
{
    std::string file; // absolute
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f}; // 0..1, origin at the image's bottom-left
};

class PictureFiles
{
public:
    // None when the sprite is null, its texture has no file, or the file is missing.
    std::optional<Picture> OfSprite(const Sprite* sprite);
    // `uv` of a content texture's file.
    std::optional<Picture> OfTexture(const Texture* texture, Rect uv = {0.0f, 0.0f, 1.0f, 1.0f});
    // A sprite of that name, else a whole texture of that name; asks the content without log lines.
    std::optional<Picture> OfName(const std::string& name);
    bool Exists(const std::string& file);

private:
    std::unordered_map<std::string, bool> _exists;
    std::unordered_map<std::string, std::optional<Picture>> _byName;
};

} // namespace engine
