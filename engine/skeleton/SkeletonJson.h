#pragma once
// Reads skeleton data from its JSON form (content/skeletons/README.md). Bad parts give one log
// line each, naming the file and the element, and are skipped; the rest still loads.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/skeleton/SkeletonData.h"

namespace engine
{

class SkeletonJson
{
public:
    // `name` is what the data is known by; `label` names the file in log lines. Null (one log
    // line) when `doc` is not a skeleton description at all.
    static std::shared_ptr<SkeletonData> Read(const nlohmann::json& doc, const std::string& name,
                                              const std::string& label);

    // A file that names a "base" extends it: the base's bones, slots, events, mixes and
    // animations come first, an entry of the same name (a mix: of the same pair) replaces the
    // base's in its place, and a skin of the same name adds its attachments to the base skin's.
    // Other keys of `extension` replace the base's.
    static nlohmann::json ExtendBase(const nlohmann::json& base, const nlohmann::json& extension);
};

} // namespace engine
