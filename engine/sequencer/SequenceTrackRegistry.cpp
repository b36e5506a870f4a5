/*
 * Maps the names of track kinds to the factories that make them, filled by static initialisers and
 * read when sequence data names a kind.
 */
#include "engine/sequencer/SequenceTrackRegistry.h"

#include <map>

namespace engine
{

namespace
{
std::map<std::string, SequenceTrackRegistry::Factory, std::less<>>& Factories()
{
    // Built on first use, so a static initialiser in another source file can register whatever
    // order the files are initialised in.
    static std::map<std::string, SequenceTrackRegistry::Factory, std::less<>> factories;
    return factories;
}
} // namespace

bool SequenceTrackRegistry::Register(std::string name, Factory factory)
{
    Factories()[std::move(name)] = std::move(factory);
    return true;
}

std::shared_ptr<TrackAsset> SequenceTrackRegistry::Create(std::string_view name)
{
    auto& factories = Factories();
    if (auto it = factories.find(name); it != factories.end())
        return it->second();
    const Factory* only = nullptr;
    for (const auto& [full, factory] : factories)
    {
        size_t dot = full.rfind('.');
        if (dot != std::string::npos && std::string_view(full).substr(dot + 1) == name)
        {
            // A second match makes the short name ambiguous: with "A.Fade" and "B.Fade"
            // registered, "Fade" gives null and only the full names work.
            if (only)
                return nullptr;
            only = &factory;
        }
    }
    return only ? (*only)() : nullptr;
}

std::vector<std::string> SequenceTrackRegistry::Names()
{
    std::vector<std::string> out;
    for (const auto& [name, factory] : Factories())
        out.push_back(name);
    return out;
}

} // namespace engine
