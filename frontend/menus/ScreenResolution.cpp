/*
 * Registers the pixel pair with reflection and builds its text, which the resolution setting
 * compares as a string to find matching entries.
 */
#include "frontend/menus/ScreenResolution.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(ScreenResolution, "ScreenResolution")
{
    builder.Field("width", &ScreenResolution::width);
    builder.Field("height", &ScreenResolution::height);
}

std::string ScreenResolution::Text() const
{
    return Text(width, height);
}

std::string ScreenResolution::Text(int width, int height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}
