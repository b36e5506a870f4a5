/*
 * Provides a per-frame timer for fades and small setters that skip missing targets.
 */
#include "locations/location1/TipFades.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/object/Handle.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/Graphic.h"

namespace location1
{

engine::Routine OverTime(float seconds, const std::function<void(float)>& apply)
{
    float t = 0.0f;
    // The body runs before the test, so a zero duration still gets one call, with 1.
    do
    {
        co_await engine::WaitForEndOfFrame();
        t += engine::Time::deltaTime();
        // With seconds at 0.5 and t at 0.52, the fraction is capped at 1 and the loop ends.
        apply(seconds > 0.0f ? std::min(1.0f, t / seconds) : 1.0f);
    } while (t < seconds);
}

void SetAlpha(engine::Graphic* graphic, float alpha)
{
    if (!graphic)
        return;
    engine::Color c = graphic->color();
    c.a = alpha;
    graphic->SetColor(c);
}

void SetWhite(engine::Graphic* graphic, float alpha)
{
    if (graphic)
        graphic->SetColor(engine::Color(1, 1, 1, alpha));
}

void ShowRenderer(const engine::Handle<engine::Renderer>& renderer, bool on)
{
    if (engine::Renderer* r = renderer.Get())
        r->SetEnabled(on);
}

} // namespace location1
