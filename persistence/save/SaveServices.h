#pragma once
// What the save manager asks of the pieces it does not own: the collection book and the pause menu
// (front end), the games-service bridge (cloud copies), the scene loader and the texture streamer.
// Each installs its calls when it starts; a call nobody installed answers as a scene without that
// piece would: no book, no pause menu, no bridge, the engine's own scene load, no streamer.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class AsyncOperation;
class GameObject;
} // namespace engine

class SaveGame;

struct SaveServices
{
    // The creature IDs in the collection book's filled slots, page by page and slot by slot.
    static std::function<std::vector<std::string>()>& CollectedIDs();
    // Adds a creature to the book without showing it; false when the book has no template for that ID.
    static std::function<bool(const std::string& id)>& AddToCollection();

    // A slot file was written: the pause menu refreshes that slot's pictures.
    static std::function<void(int slot)>& SlotWritten();

    // The games-service bridge: uploads bytes as the cloud saved game of that name. The upload
    // completes in the background and reports only to the log.
    static std::function<void(const std::string& name, const std::vector<uint8_t>& bytes)>& SaveToCloud();

    // The scene loader: changes to `scene` (from its content bundle) and calls `started` with the
    // target's load once it has begun. The load's completion must come after the scene's objects
    // exist and before their Start runs.
    using LoadStarted = std::function<void(const std::shared_ptr<engine::AsyncOperation>& load)>;
    static std::function<void(const std::string& scene, LoadStarted started)>& LoadScene();

    // The texture streamer: Prepare answers false when the scene has none; otherwise it marks the
    // textures unloaded and the streamer set up, Initialize loads the pictures of `window`, and
    // Loaded tells when they are in.
    static std::function<bool()>& TexturesPrepare();
    static std::function<void(engine::GameObject* window)>& TexturesInitialize();
    static std::function<bool()>& TexturesLoaded();
    // The fader: its picture painted opaque black, so the restored screen stays hidden.
    static std::function<void()>& FaderBlack();

    // Told of every checkpoint as it becomes the current snapshot (the save check of the playthrough
    // runner encodes it then, before play changes its shared values); not of those taken while a
    // save is being restored, which the restore's end replaces.
    static std::function<void(const std::shared_ptr<SaveGame>& snapshot)>& CheckpointTaken();
};
