#pragma once
// The scene's timed player effects (book, glove, whistle, mask), in the order they were added.

#include <vector>

#include "engine/object/Behaviour.h"

class EffectsPool : public engine::Behaviour
{
    ENGINE_CLASS(EffectsPool, engine::Behaviour)

public:
    // The scene's pool, found by type on first use and cached; null when the scene has none.
    static EffectsPool* Instance();

    bool HasActiveEffects() const { return _activeCount > 0; }
    // Ends every active effect (newest first, each once the player is idle).
    void ClearAllEffects();

protected:
    int _activeCount = 0;
};
