#pragma once
// One screen resolution offered by the settings, in pixels; its text is "1920 x 1080".

#include "engine/reflect/ClassRegistry.h"

#include <cstdint>
#include <string>

struct ScreenResolution
{
    ENGINE_STRUCT(ScreenResolution)

public:
    int32_t width = 0;
    int32_t height = 0;

    std::string Text() const;
    static std::string Text(int width, int height);
};
