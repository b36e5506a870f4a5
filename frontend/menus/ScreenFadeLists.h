#pragma once
// The images and texts of one menu screen (and below it, inactive ones included), each with the
// alpha it fades to, so that a cross-fade can take the whole screen from transparent to its
// authored look and back. Fades change only the alpha.

#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"

#include <vector>

namespace engine
{
class GameObject;
class Graphic;
} // namespace engine

class ScreenFadeLists
{
public:
    // Takes every image and text under `screen` in hierarchy order, with its current alpha, or 1
    // for all with `alphasOne`.
    static ScreenFadeLists Capture(engine::GameObject* screen, bool alphasOne = false);

    // Every image and text at `fraction` (0..1, clamped) of its target alpha.
    void SetFraction(float fraction) const;
    bool Empty() const { return _images.empty() && _texts.empty(); }
    size_t ImageCount() const { return _images.size(); }
    size_t TextCount() const { return _texts.size(); }
    engine::Graphic* FirstText() const;

    // The state a menu keeps for its cross-fades: the flag set while one runs, the length of each
    // half, and whether it counts unscaled time.
    struct Fader
    {
        bool* fading = nullptr;
        const float* length = nullptr;
        bool unscaled = false;
    };
    // Fades `out`'s lists to transparent, hides `toOut`, shows `toIn` and fades `in`'s lists up to
    // their alphas; a screen without lists changes at once. The fader's flag is set meanwhile.
    static engine::Routine CrossFade(Fader fader, engine::GameObject* toIn, const ScreenFadeLists* in,
                                     engine::GameObject* toOut, const ScreenFadeLists* out);

private:
    struct Entry
    {
        engine::Handle<engine::Graphic> graphic;
        float alpha = 1.0f;
    };
    static void Fraction(const std::vector<Entry>& entries, float fraction);

    std::vector<Entry> _images;
    std::vector<Entry> _texts;
};
