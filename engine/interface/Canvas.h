#pragma once
// The root of an interface tree. A root canvas in ScreenSpaceOverlay mode (the default) covers the
// screen: its rectangle is the screen in pixels and its world units are screen pixels, so an element
// at world (x, y) of an overlay canvas is drawn at pixel (x, y). A ScreenSpaceCamera canvas is put
// `planeDistance` in front of its camera and scaled to fill that camera's view; a WorldSpace canvas
// is placed like any object. Root canvases are fitted to the screen at the start of every frame;
// when the screen size changes, every rectangle below keeps its anchored position.
//
// A CanvasScaler on the canvas's object sets `scaleFactor` from the screen's size at each fit.
//
// Interface elements on a canvas receive pointer events only when the canvas object also carries a
// GraphicRaycaster (see EventSystem.h).
//
// Scene data: "renderMode" ("ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"),
// "worldCamera" (a Camera reference; the main camera when empty), "planeDistance", "sortingOrder",
// "overrideSorting", "scaleFactor".

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/reflect/EnumInfo.h"

namespace engine
{

class Camera;
class RectTransform;

enum class RenderMode : int32_t
{
    ScreenSpaceOverlay,
    ScreenSpaceCamera,
    WorldSpace,
};
ENGINE_ENUM(RenderMode, "Engine.RenderMode", ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)

class Canvas : public Component
{
    ENGINE_CLASS(Canvas, Component)

public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> worldCamera;
    float planeDistance = 100.0f;
    // Higher draws on top and takes the pointer first. Nested canvases share their root's order
    // unless they override it.
    int32_t sortingOrder = 0;
    bool overrideSorting = false;
    // Canvas pixels per screen pixel.
    float scaleFactor = 1.0f;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The sorting order that applies to this canvas's elements.
    int32_t EffectiveSortingOrder();
    // The camera that sees this canvas's elements; null for an overlay canvas.
    Camera* EventCamera();
    RectTransform* rectTransform() const;

    // Fits a root canvas to the screen (or its camera); engine use, also callable after changes.
    void FitToScreen();

private:
    Handle<RectTransform> _rect;
    bool _fitted = false;
};

} // namespace engine
