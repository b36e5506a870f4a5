/*
 * Keeps painters in the order they were added and runs those of one layer, emptying the entry of
 * one that throws.
 */
#include "engine/backend/FramePainters.h"

#include <exception>

#include "engine/log/Log.h"

namespace engine
{

int FramePainters::Add(PaintLayer layer, Painter painter)
{
    // Tokens start at 1, so 0 matches no entry.
    int token = ++_nextToken;
    _entries.push_back({token, layer, std::move(painter)});
    return token;
}

void FramePainters::Remove(int token)
{
    std::erase_if(_entries, [&](const Entry& e) { return e.token == token; });
}

void FramePainters::Run(PaintLayer layer, PaintContext& ctx)
{
    // By index: a painter may add another.
    for (size_t i = 0; i < _entries.size(); ++i)
    {
        if (_entries[i].layer != layer || !_entries[i].painter)
            continue;
        try
        {
            // Called through a copy: adding a painter may move the vector's storage during the
            // call.
            Painter painter = _entries[i].painter;
            painter(ctx);
        }
        catch (const std::exception& ex)
        {
            Log::Error(Str("display: a painter failed and was removed: ", ex.what()));
            if (i < _entries.size())
                _entries[i].painter = nullptr;
        }
    }
}

FramePainters& FramePainters::Global()
{
    // Built on first use, so static Registrars find it ready.
    static FramePainters painters;
    return painters;
}

} // namespace engine
