#pragma once
// Builds objects from the scene data format (docs/scene-format.md): scene files under "scenes/" and
// object templates under "templates/". Bad data gives one log line naming the file and the object,
// and the rest of the file still loads.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class GameObject;
class Scene;
class Transform;

class SceneLoader
{
public:
    // Reads and parses a data file; a null json (with a log line) when it is missing or malformed.
    static nlohmann::json ReadFile(const std::string& path);
    // The same, shared. Null (with a log line) when the file is missing or malformed.
    static std::shared_ptr<const nlohmann::json> ReadShared(const std::string& path);
    // From now on the files ReadShared parses last are kept, up to `bytes` of their text, and given
    // again while their bytes are unchanged, so that one process building engine after engine on the
    // same content (the save check's restores) parses each file once. 0, the default, keeps none: a
    // player's game has no use for the memory.
    static void KeepParsedFiles(size_t bytes);

    // Creates the objects of `doc` ({"objects": [...]} or one object) in `scene`, below `parent`.
    // Their Awake/OnEnable are held; ReleaseAndActivate runs them. `label` names the file in log lines.
    static std::vector<GameObject*> Build(const nlohmann::json& doc, std::string_view label, Scene& scene,
                                          Transform* parent = nullptr);
    // Runs the held Awake/OnEnable of the objects Build made, depth first in file order.
    static void ReleaseAndActivate(const std::vector<GameObject*>& roots);
};

} // namespace engine
