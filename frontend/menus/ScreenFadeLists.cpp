/*
 * Capture records the target alpha of each graphic under a screen, SetFraction scales those
 * targets, and CrossFade drives SetFraction over frames for two screens in turn. The targets stay
 * fixed after the capture, so repeated fades return to the same look instead of drifting.
 */
#include "frontend/menus/ScreenFadeLists.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

// A capture taken while a screen is partly faded would record the lowered alphas as targets;
// alphasOne avoids that by ignoring the current values. A null screen gives empty lists.
ScreenFadeLists ScreenFadeLists::Capture(engine::GameObject* screen, bool alphasOne)
{
    ScreenFadeLists lists;
    if (!screen)
        return lists;
    for (engine::Image* image : screen->GetComponentsInChildren<engine::Image>(true))
        lists._images.push_back({image, alphasOne ? 1.0f : image->color().a});
    for (engine::Text* text : screen->GetComponentsInChildren<engine::Text>(true))
        lists._texts.push_back({text, alphasOne ? 1.0f : text->color().a});
    return lists;
}

void ScreenFadeLists::Fraction(const std::vector<Entry>& entries, float fraction)
{
    for (const Entry& e : entries)
        if (engine::Graphic* g = e.graphic.Get())
        {
            // The colour is read afresh at each step, so a tint changed during the fade survives.
            engine::Color c = g->color();
            c.a = engine::Mathf::Lerp(0.0f, e.alpha, fraction);
            g->SetColor(c);
        }
}

void ScreenFadeLists::SetFraction(float fraction) const
{
    Fraction(_images, fraction);
    Fraction(_texts, fraction);
}

engine::Graphic* ScreenFadeLists::FirstText() const
{
    return _texts.empty() ? nullptr : _texts.front().graphic.Get();
}

// The lists and the fader's flag and length are reached through pointers and must outlive the
// routine. The two screens are held by handles because either may be destroyed between frames.
engine::Routine ScreenFadeLists::CrossFade(Fader fader, engine::GameObject* toIn, const ScreenFadeLists* in,
                                           engine::GameObject* toOut, const ScreenFadeLists* out)
{
    engine::Handle<engine::GameObject> incoming = toIn;
    engine::Handle<engine::GameObject> outgoing = toOut;
    auto frameTime = [&fader]
    { return fader.unscaled ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime(); };
    *fader.fading = true;
    float t = 0.0f;
    if (out)
        while (t < *fader.length)
        {
            // Time advances before the alpha is set, so the last step overshoots and the clamp
            // lands it on the end value. With length 0.5 and frames of 0.2, the fractions are 0.6,
            // 0.2 and then -0.2, taken as 0.
            t += frameTime();
            out->SetFraction(1.0f - t / *fader.length);
            co_await engine::NextFrame();
        }
    if (engine::GameObject* o = outgoing.Get())
        o->SetActive(false);
    if (engine::GameObject* i = incoming.Get())
        i->SetActive(true);
    if (in)
    {
        t = 0.0f;
        while (t < *fader.length)
        {
            t += frameTime();
            // The first step runs in the same frame as the activation, so the new screen is not
            // drawn at full alpha first.
            in->SetFraction(t / *fader.length);
            co_await engine::NextFrame();
        }
    }
    *fader.fading = false;
}
