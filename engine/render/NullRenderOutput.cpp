/*
 * Stores each blit and notes on its destination what was drawn, for example "blit 'A' through
 * 'B'".
 */
#include "engine/render/NullRenderOutput.h"

#include "engine/log/Log.h"
#include "engine/render/RenderTexture.h"

namespace engine
{

void NullRenderOutput::Blit(const BlitCommand& command)
{
    // Recorded before the destination test, so draws to the screen count too.
    _commands.push_back(command);
    if (command.destination)
    {
        std::string what = Str("blit '", command.source ? command.source->Name() : std::string("nothing"), "'");
        if (command.material)
            what += Str(" through '", command.material->Name(), "'");
        command.destination->SetLastDrawn(std::move(what));
    }
}

} // namespace engine
