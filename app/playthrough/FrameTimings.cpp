/*
 * Collects frame durations in seconds, each with its cause, and prints statistics in milliseconds.
 * Add files a frame under its scene; Print goes through the scenes in the order they first
 * appeared and, on the way, gathers the frames with a cause from all scenes for the lines that
 * follow.
 */
#include "app/playthrough/FrameTimings.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/ProcessMemory.h"

namespace playthrough
{
namespace
{

const char* Name(FrameTimings::Cause c)
{
    switch (c)
    {
    case FrameTimings::Cause::Checkpoint: return "checkpoint";
    case FrameTimings::Cause::Autosave: return "autosave";
    case FrameTimings::Cause::SceneLoad: return "scene load";
    case FrameTimings::Cause::None: break;
    }
    return "play";
}

double Percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    // The position is rounded to the nearest value, without interpolation: of 10 values the median
    // is at 0.5 * 9 + 0.5 = 5, the sixth, and the 99th percentile at 9, the largest.
    size_t i = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(i, values.size() - 1)];
}

std::string Ms(double seconds)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", seconds * 1000.0);
    return buf;
}

} // namespace

void FrameTimings::Add(const std::string& scene, double seconds, Cause cause)
{
    // A name joins _order only together with its first frame, so no listed scene is empty; Print
    // relies on that when it calls front().
    auto [it, added] = _frames.try_emplace(scene);
    if (added)
        _order.push_back(scene);
    it->second.push_back({seconds, cause});
}

void FrameTimings::Print(std::ostream& out) const
{
    out << "timings (ms):\n";
    std::map<Cause, std::vector<double>> byCause;
    for (const std::string& scene : _order)
    {
        const std::vector<Frame>& frames = _frames.at(scene);
        std::vector<double> all;
        const Frame* worst = &frames.front();
        for (const Frame& f : frames)
        {
            all.push_back(f.seconds);
            if (f.seconds > worst->seconds)
                worst = &f;
            if (f.cause != Cause::None)
                byCause[f.cause].push_back(f.seconds);
        }
        out << "  scene " << scene << ": " << frames.size() << " frames, median " << Ms(Percentile(all, 0.5))
            << ", 99th " << Ms(Percentile(all, 0.99)) << ", worst " << Ms(worst->seconds) << " (" << Name(worst->cause)
            << ")\n";
    }
    for (Cause c : {Cause::SceneLoad, Cause::Checkpoint, Cause::Autosave})
    {
        // Indexing creates an empty list for a cause that never occurred, which is then skipped.
        const std::vector<double>& v = byCause[c];
        if (v.empty())
            continue;
        out << "  " << Name(c) << " frames: " << v.size() << ", median " << Ms(Percentile(v, 0.5)) << ", worst "
            << Ms(*std::max_element(v.begin(), v.end())) << "\n";
    }
    out << "  peak memory: " << engine::PeakResidentBytes() / (1024 * 1024) << " MB\n";
}

} // namespace playthrough
