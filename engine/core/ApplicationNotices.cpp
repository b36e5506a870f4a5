/*
 * Sends a focus or pause change to the active objects of the loaded scenes, in two passes. Gather
 * first walks the hierarchies and collects handles, then Broadcast sends the message to each
 * object that still exists. The list is fixed by then, so objects created by a receiver do not get
 * this notice.
 */
#include "engine/core/ApplicationNotices.h"

#include <exception>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/object/Transform.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/reflect/Value.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine
{
namespace
{
void Gather(GameObject& object, std::vector<Handle<GameObject>>& out)
{
    // An inactive object hides its whole branch, so its children need no visit.
    if (!object.ActiveInHierarchy())
        return;
    out.emplace_back(&object);
    for (Transform* child : object.GetTransform()->Children())
        if (child && child->GetGameObject())
            Gather(*child->GetGameObject(), out);
}

void Broadcast(std::string_view method, bool state)
{
    if (!Engine::Exists())
        return;
    // A receiver may open menus, load scenes or destroy objects: gather handles first.
    std::vector<Handle<GameObject>> objects;
    for (Scene* scene : SceneManager::Get().AllScenes())
        if (scene)
            for (GameObject* root : scene->RootObjects())
                if (root)
                    Gather(*root, objects);
    Value argument = Value::From(state);
    for (const auto& h : objects)
        if (GameObject* o = h.Get())
            try
            {
                // The try block encloses one object's message, so an exception there still lets
                // the remaining objects hear the notice.
                o->SendMessage(method, argument);
            }
            catch (const std::exception& ex)
            {
                Log::Error(Str("'", o->Path(), "' stopped on an error in ", method, ": ", ex.what()));
            }
}
} // namespace

void ApplicationNotices::Focus(bool hasFocus) { Broadcast("OnApplicationFocus", hasFocus); }

void ApplicationNotices::Pause(bool paused) { Broadcast("OnApplicationPause", paused); }

} // namespace engine
