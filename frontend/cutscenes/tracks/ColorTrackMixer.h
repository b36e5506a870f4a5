#pragma once
// The mixer of the colour tracks (sprite fader, text colour): every frame the bound object's colour
// becomes the clips' colours weighted by their weights, plus its own colour - taken at the first
// frame - for the weight the clips leave over. Outside every clip the object keeps its own colour;
// when the sequence stops it gets it back.

#include "engine/math/Color.h"
#include "engine/object/Handle.h"
#include "engine/sequencer/TrackMixer.h"

template <class Binding, class State>
class ColorTrackMixer : public engine::TrackMixer
{
public:
    void ProcessFrame(const engine::TrackFrame& frame) override
    {
        Binding* bound = Accept(frame.binding);
        if (!bound)
            return;
        m_TrackBinding = bound;
        if (!m_FirstFrameHappened)
        {
            m_DefaultColor = bound->color();
            m_FirstFrameHappened = true;
        }
        engine::Color blend{0.0f, 0.0f, 0.0f, 0.0f};
        float total = 0.0f;
        for (const engine::ClipInput& input : frame.inputs)
        {
            const State* state = input.State<State>();
            if (!state)
                continue;
            blend = Sum(blend, state->color * input.weight);
            total += input.weight;
        }
        bound->SetColor(Sum(blend, m_DefaultColor * (1.0f - total)));
    }

    void OnDestroy(engine::Object*) override
    {
        m_FirstFrameHappened = false;
        if (Binding* bound = m_TrackBinding.Get())
            bound->SetColor(m_DefaultColor);
    }

    engine::Color m_DefaultColor;
    engine::Handle<Binding> m_TrackBinding;
    bool m_FirstFrameHappened = false;

protected:
    // The bound object when it is of the kind the track colours.
    virtual Binding* Accept(engine::Object* binding) const { return dynamic_cast<Binding*>(binding); }

private:
    static engine::Color Sum(engine::Color a, engine::Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
};
