#pragma once
// Records draws instead of making pixels: each frame's blits, in order, and on each destination
// texture a line saying what was drawn into it.

#include <vector>

#include "engine/render/RenderOutput.h"

namespace engine
{

class NullRenderOutput : public RenderOutput
{
public:
    void Blit(const BlitCommand& command) override;
    // The draws since the last ClearCommands (the render step clears them at the start of each frame's
    // render phase).
    const std::vector<BlitCommand>& Commands() const { return _commands; }
    void ClearCommands() { _commands.clear(); }

private:
    std::vector<BlitCommand> _commands;
};

} // namespace engine
