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
};

} // namespace engine
