#pragma once
// Scales a root canvas with the screen. With ScaleWithScreenSize the canvas's elements are laid out
// for `referenceResolution` and the canvas is scaled so that this size fits the screen: by its
// width (`matchWidthOrHeight` 0), by its height (1), or between the two (the blend is taken on a
// logarithmic scale, so a screen twice as wide and half as high keeps the scale), when
// `screenMatchMode` is MatchWidthOrHeight; Expand scales so that the whole reference area shows
// (the smaller of the two ratios), Shrink so that it covers the screen (the larger). With
// ConstantPixelSize the canvas keeps `scaleFactor` whatever the screen's size.
//
// Scene data: "uiScaleMode" ("ConstantPixelSize", "ScaleWithScreenSize"), "referenceResolution",
// "screenMatchMode" ("MatchWidthOrHeight", "Expand", "Shrink"), "matchWidthOrHeight", "scaleFactor".

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/reflect/EnumInfo.h"

namespace engine
{

enum class CanvasScaleMode : int32_t
{
    ConstantPixelSize,
    ScaleWithScreenSize,
};
ENGINE_ENUM(CanvasScaleMode, "Engine.CanvasScaleMode", ConstantPixelSize, ScaleWithScreenSize)

enum class ScreenMatchMode : int32_t
{
    MatchWidthOrHeight,
    Expand,
    Shrink,
};
ENGINE_ENUM(ScreenMatchMode, "Engine.ScreenMatchMode", MatchWidthOrHeight, Expand, Shrink)

class CanvasScaler : public Component
{
    ENGINE_CLASS(CanvasScaler, Component)

public:
    // Canvas pixels per screen pixel for a screen of this size; 1 for a size or a reference that
    // is not positive.
    float ScaleFor(float width, float height) const;

    CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;
};

} // namespace engine
