#pragma once
// What the opening location's tutorials share: timed fades of their overlay and hint texts.

#include <functional>

#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

namespace engine
{
class Graphic;
class Renderer;
} // namespace engine

namespace location1
{

// The overlay's darkest alpha.
inline constexpr float kOverlayAlpha = 0.6f;

// Calls `apply` with the elapsed fraction at the end of each frame for `seconds` of game time; the
// last call gets 1. The caller keeps `apply` alive until the routine ends.
engine::Routine OverTime(float seconds, const std::function<void(float)>& apply);
// Sets a graphic's alpha, keeping its colour; nothing for a missing graphic.
void SetAlpha(engine::Graphic* graphic, float alpha);
// Makes a graphic white with that alpha.
void SetWhite(engine::Graphic* graphic, float alpha);
// Switches a pointer's renderer; nothing for a missing one.
void ShowRenderer(const engine::Handle<engine::Renderer>& renderer, bool on);

} // namespace location1
