// Restoring a slot: the file is read, the saved scene loaded afresh, and, once its objects exist
// and before their Start runs, the snapshot is written over it; the objects' own start-up then
// rebuilds their looks and state machines from the restored fields.

#include <cmath>
#include <filesystem>

#include "core/character/CubeheadShell.h"
#include "core/character/GirlShell.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/asset/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/interface/RectTransform.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Instance.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialization/NrbfUnknownClass.h"
#include "persistence/save/FieldCapture.h"
#include "persistence/save/NrbfSaveFormat.h"
#include "persistence/save/SaveFileNames.h"
#include "persistence/save/SaveFiles.h"
#include "persistence/save/SaveLoadMenu.h"
#include "persistence/save/SaveServices.h"

namespace
{
void AddToCollection(const engine::List<std::string>& ids)
{
    const auto& add = SaveServices::AddToCollection();
    if (!add || ids.IsNull())
        return;
    // IDs the book has no template for are skipped.
    for (const std::string& id : ids.Items())
        add(id);
}
} // namespace

void SaveLoadMenu::LoadGame(int slot)
{
    engine::Log::Info(" trying to load slot");
    const std::string file = SaveFileNames::Snapshot(slot);
    if (!SaveFiles::Exists(file))
        return;
    if (Loading)
    {
        engine::Log::Warning(engine::Str("SaveLoadMenu: slot ", slot, " is not restored: a restore is under way"));
        return;
    }
    _currSlot = slot;
    engine::Log::Info(" add surrogates");
    engine::NrbfFormatter formatter = NrbfSaveFormat::ForSnapshots();
    engine::Log::Info(" trying to open file ");
    std::shared_ptr<SaveGame> loaded = SaveFiles::Read<SaveGame>(file, formatter);
    if (!loaded)
    {
        engine::Log::Error(engine::Str("SaveLoadMenu: slot ", slot, " cannot be restored; the game goes on"));
        return;
    }
    engine::Log::Info(" serialized correctly");

    // A snapshot whose scene cannot be loaded would leave the game waiting for it for ever.
    const std::string scene = loaded->Scene.value_or("");
    if (!SaveFileNames::IsContentName(scene) || !engine::SceneManager::Get().SceneFileExists(scene))
    {
        engine::Log::Error(engine::Str("SaveLoadMenu: slot ", slot, " names the scene '", scene,
                                       "', which the game does not have; it is not restored"));
        return;
    }
    Loading = true;
    _currentlyLoading = loaded;
    engine::Log::Info(" trying to load scene " + scene);
    engine::Log::Info(engine::Str(loaded->CurrentMapID.value_or(""), " / ", loaded->sceneObjects.Count()));

    // The manager carries the restore over the scene change; one that a scene's frame holds below
    // another object leaves it for the root first, or it would close with the scene it restores.
    if (GetGameObject()->ParentObject())
        GetTransform()->SetParent(nullptr, true);
    GetGameObject()->DontDestroyOnLoad();
    engine::Handle<SaveLoadMenu> self(this);
    if (const auto& load = SaveServices::LoadScene())
    {
        load(scene, [self](const std::shared_ptr<engine::AsyncOperation>& op) {
            if (SaveLoadMenu* m = self.Get())
                m->LoadingStarted(op);
        });
        engine::Log::Info(" add listener ");
    }
    else
    {
        auto op = engine::SceneManager::Get().LoadSceneAsync(scene);
        engine::Log::Info(" add listener ");
        LoadingStarted(op);
    }
}

void SaveLoadMenu::LoadingStarted(const std::shared_ptr<engine::AsyncOperation>& load)
{
    engine::Log::Info(" loading started! ");
    if (!load)
    {
        AbandonLoading("its scene's load did not start");
        return;
    }
    engine::Handle<SaveLoadMenu> self(this);
    auto token = std::make_shared<engine::Event<engine::AsyncOperation&>::Token>();
    *token = load->completed.Add([self, token](engine::AsyncOperation& op) {
        op.completed.Remove(*token);
        if (SaveLoadMenu* m = self.Get())
            m->LoadingProgress_Completed();
    });
    // A failed load reports no completion; the watch ends the restore then.
    StartRoutine(WatchLoad(load));
}

engine::Routine SaveLoadMenu::WatchLoad(std::shared_ptr<engine::AsyncOperation> load)
{
    // The routine keeps `load` alive; the predicate only points at it.
    co_await engine::WaitUntil([op = load.get()] { return op->isDone(); });
    if (load->Failed() && Loading)
        AbandonLoading("its scene could not be loaded");
}

void SaveLoadMenu::LoadingProgress_Completed()
{
    engine::Log::Info(" loading completed! ");
    FinishLoading();
}

void SaveLoadMenu::AbandonLoading(const std::string& why)
{
    engine::Log::Error(engine::Str("SaveLoadMenu: slot ", _currSlot, " is not restored: ", why));
    Loading = false;
    _currentlyLoading = nullptr;
}

ObjectIdentifier* SaveLoadMenu::FindIdentity(const std::string& id) const
{
    if (id.empty())
        return nullptr;
    if (_indexed)
    {
        auto it = _identityIndex.find(id);
        return it == _identityIndex.end() ? nullptr : it->second.Get();
    }
    for (ObjectIdentifier* identity : engine::FindObjectsOfType<ObjectIdentifier>(true))
        if (identity->id == id)
            return identity;
    return nullptr;
}

void SaveLoadMenu::FinishLoading()
{
    std::shared_ptr<SaveGame> loadedGame = _currentlyLoading;
    if (!loadedGame)
    {
        engine::Log::Info(" LOADED GAME IS NULL");
        Loading = false;
        return;
    }

    // An identified player gets its saved inventory record back with its fields; the saved items
    // are then added once, to the record the fresh scene gave it.
    PlayerCharacter* freshPlayer = PlayerCharacter::Instance();
    std::shared_ptr<PlayerCharacter::Inventory> freshInventory = freshPlayer ? freshPlayer->PlayerInventory : nullptr;

    _identityIndex.clear();
    for (ObjectIdentifier* identity : engine::FindObjectsOfType<ObjectIdentifier>(true))
        if (!identity->id.empty())
            _identityIndex.emplace(identity->id, identity);
    _indexed = true;
    RestoredObjects map;
    for (const auto& record : loadedGame->sceneObjects.Items())
        if (record)
            if (engine::GameObject* object = UnpackGameObject(*record))
                map.emplace_back(record, object);
    _indexed = false;
    _identityIndex.clear();

    auto idOf = [](engine::GameObject* o) -> const std::string* {
        const auto* identity = o ? o->GetComponent<ObjectIdentifier>() : nullptr;
        return identity ? &identity->id : nullptr;
    };
    auto restored = [&](const std::optional<std::string>& id) -> engine::GameObject* {
        if (!id || id->empty())
            return nullptr;
        for (const auto& [record, handle] : map)
            if (const std::string* own = idOf(handle.Get()); own && *own == *id)
                return handle.Get();
        return nullptr;
    };

    // Children back under their parents, keeping their world pose; the last match wins. The parent
    // is the one the record names, which the object had at the checkpoint: the identity's own
    // idParent field is only as fresh as its last assignment (a carried object set down elsewhere
    // has moved since).
    for (const auto& [record, handle] : map)
    {
        engine::GameObject* child = handle.Get();
        // A record without a parent identity was at the root or under an unidentified object when
        // it was taken, never under the identified parent the scene data gives it: the game moved it
        // (a dropped or released object). It goes to the root, keeping its restored world pose.
        if (child && !record->idParent)
            if (engine::Transform* parent = child->GetTransform()->parent();
                parent && parent->GetGameObject()->GetComponent<ObjectIdentifier>())
                child->GetTransform()->SetParent(nullptr, true);
        const std::string parentId = record->idParent.value_or("");
        if (!child || parentId.empty())
            continue;
        for (const auto& [otherRecord, other] : map)
            if (other.Get() && other.Get() != child)
                if (const std::string* id = idOf(other.Get()); id && *id == parentId)
                    child->GetTransform()->SetParent(other->GetTransform(), true);
    }

    for (const auto& [record, handle] : map)
        if (engine::GameObject* o = handle.Get())
            o->SendMessage("CheckpointActivation");

    InputController* input = InputController::Instance();
    engine::GameObject* mapObject = restored(loadedGame->CurrentMapID);
    VerticeMovementMap* walkMap = mapObject ? mapObject->GetComponent<VerticeMovementMap>() : nullptr;
    if (walkMap && input)
        input->CurrentMap = walkMap;
    else
        // The scene's own map stays, so the player can still walk.
        engine::Log::Warning(engine::Str("SaveLoadMenu: the saved walk map '", loadedGame->CurrentMapID.value_or(""),
                                         "' is not among the restored objects; the scene's own map stays"));

    PlayerCharacter* player = PlayerCharacter::Instance();
    if (player && player == freshPlayer && player->PlayerInventory != freshInventory)
    {
        if (freshInventory)
            player->PlayerInventory = freshInventory;
        else if (player->PlayerInventory)
            player->PlayerInventory->InventoryObjects = {};
    }
    if (loadedGame->ObjectInHandsID && !loadedGame->ObjectInHandsID->empty())
    {
        engine::Log::Info(" object in hands is NOT null");
        engine::GameObject* carried = restored(loadedGame->ObjectInHandsID);
        auto* item = carried ? carried->GetComponent<InventoryOnFloorObject>() : nullptr;
        if (item && player)
        {
            player->ObjectInHands = item;
            engine::Log::Info(carried->Name());
            // As it hangs after being lifted.
            item->InventoryOnFloorObject::OnInHands();
            // Hanging it keeps its world scale; the saved scale is the one it had in the hands.
            for (const auto& [record, handle] : map)
                if (handle.Get() == carried)
                    carried->GetTransform()->SetLocalScale(record->localScale);
        }
        else
            engine::Log::Warning(engine::Str("SaveLoadMenu: the carried object '", *loadedGame->ObjectInHandsID,
                                             "' is not among the restored items; the hands stay as the scene has them"));
    }

    if (!loadedGame->InventoryObjects.IsNull())
    {
        engine::Log::Info(" inventory objects is not null");
        if (player)
        {
            // Made before the items, so a saved empty inventory gets its record even when the
            // fresh player has not started yet.
            if (!player->PlayerInventory)
                player->PlayerInventory = std::make_shared<PlayerCharacter::Inventory>();
            for (const InventoryObjectRef& item : loadedGame->InventoryObjects)
            {
                if (!item)
                    continue;
                player->PlayerInventory->AddObjectToInventory(item, true);
            }
            // An inventory that held items once and is empty now stays so: not "never held one".
            if (player->PlayerInventory && player->PlayerInventory->InventoryObjects.IsNull())
                player->PlayerInventory->InventoryObjects = engine::Array<InventoryObjectRef>::New(0);
        }
        else
            engine::Log::Warning("SaveLoadMenu: the scene has no player to take the saved inventory");
    }

    if (!loadedGame->collection.IsNull() && !loadedGame->collection.Empty())
        AddToCollection(loadedGame->collection);

    engine::Handle<engine::GameObject> window;
    for (const auto& [record, handle] : map)
        if (record->name && record->name->find("Window") != std::string::npos)
            window = handle;
    engine::Log::Info(" window to load: " + (window ? window->Name() : std::string("none")));

    StartRoutine(AwaitLoad(window, std::move(map), loadedGame));
}

namespace
{
// A hostile or damaged save may hold poses that are not numbers; such an object keeps the pose it
// has (the scene's or its template's) rather than breaking the physics world.
// The restored form's body shows and the other hides: where the scene does not save the bodies
// themselves, the fresh scene shows the girl whatever form was saved, and a cube head restored under
// her would leave her stuck in the switch's first half. Nothing changes when they already match.
void ShowBodyOfRestoredForm(PlayerCharacter& player)
{
    GirlShell* girl = player.GirlShell.Get();
    CubeheadShell* cube = player.CubeHeadShell.Get();
    if (!girl || !cube)
        return;
    const bool cubeForm = player.CurrentPlayerState() == ::PlayerState::CubeHead;
    engine::GameObject* show = cubeForm ? cube->GetGameObject() : girl->GetGameObject();
    engine::GameObject* hide = cubeForm ? girl->GetGameObject() : cube->GetGameObject();
    if (show->ActiveSelf() && !hide->ActiveSelf())
        return;
    engine::Log::Info(engine::Str("SaveLoadMenu: the restored form shows its body '", show->Name(), "'"));
    hide->SetActive(false);
    show->SetActive(true);
    player.AnimationCall.Invoke("idle", false, 0.0f);
}

void ApplySavedPose(engine::GameObject& object, const SceneObject& record)
{
    const engine::Vector3& p = record.position;
    const engine::Quaternion& r = record.rotation;
    for (float v : {p.x, p.y, p.z, r.x, r.y, r.z, r.w})
        if (!std::isfinite(v))
        {
            engine::Log::Error(engine::Str("SaveLoadMenu: the saved pose of '", object.Path(), "' (id '",
                                           record.id.value_or(""), "') is not a finite number; it keeps its scene pose"));
            return;
        }
    object.GetTransform()->SetPosition(p);
    object.GetTransform()->SetRotation(r);
}
} // namespace

engine::GameObject* SaveLoadMenu::UnpackGameObject(const SceneObject& record)
{
    const std::string id = record.id.value_or("");
    ObjectIdentifier* found = FindIdentity(id);
    engine::GameObject* object = found ? found->GetGameObject() : nullptr;
    if (object)
    {
        const auto* identity = object->GetComponent<ObjectIdentifier>();
        if (!object->GetComponent<engine::RectTransform>() && identity && identity->SavePosition)
            ApplySavedPose(*object, record);
    }
    else
    {
        engine::Log::Info("Unload Resources - SaveloadMenu");
        if (auto* catalog = engine::Engine::Current().GetSystem<engine::AssetCatalog>())
            catalog->ReleaseUnused();
        const std::string prefab = record.prefabName.value_or("");
        std::error_code ec;
        bool exists = SaveFileNames::IsContentName(prefab) &&
                      std::filesystem::is_regular_file(
                          engine::Engine::Current().ContentPath("templates/" + prefab + ".json"), ec);
        object = exists ? engine::SceneManager::Get().Instantiate(prefab) : nullptr;
        if (!object)
        {
            engine::Log::Info("Checkpoint loaded prefab is null;");
            engine::Log::Info("Tried to load - " + prefab);
            return nullptr;
        }
        ApplySavedPose(*object, record);
        if (_indexed && !id.empty() && !_identityIndex.contains(id))
            if (auto* identity = object->GetComponent<ObjectIdentifier>())
                _identityIndex.emplace(id, identity);
    }

    object->SetName(record.name.value_or(""));
    object->GetTransform()->SetLocalScale(record.localScale);
    auto* identity = object->GetComponent<ObjectIdentifier>();
    if (!identity)
        identity = object->AddComponent<ObjectIdentifier>();
    identity->id = id;
    identity->idParent = record.idParent.value_or("");
    UnpackComponents(object, record);

    // Identity components without an identity mark parts that the saved state replaces.
    for (ObjectIdentifier* below : object->GetComponentsInChildren<ObjectIdentifier>(false))
        if (below->GetGameObject() != object && below->id.empty())
            engine::Engine::Destroy(below->GetGameObject());
    return object;
}

void SaveLoadMenu::UnpackComponents(engine::GameObject* object, const SceneObject& record)
{
    for (const auto& saved : record.objectComponents)
    {
        if (!saved)
            continue;
        const std::string name = saved->componentName.value_or("");
        // Only classes a checkpoint captures: a save file cannot add anything else to an object.
        const engine::ClassInfo* cls = engine::ClassRegistry::Find(name);
        if (cls && !FieldCapture::TakesComponent(*cls))
            cls = nullptr;
        engine::Component* component = cls ? object->GetComponent(*cls) : nullptr;
        if (cls && !component)
            component = object->AddComponent(*cls);
        if (!component)
        {
            engine::Log::Warning(engine::Str("SaveLoadMenu: '", object->Name(), "' cannot take the saved component '",
                                             name, "'; it and the ones after it keep their scene values"));
            return;
        }
        for (const auto& [key, value] : saved->fields.Items())
        {
            const engine::FieldInfo* field = FieldCapture::FindField(component->GetClass(), key);
            if (!field)
                continue;
            if (const auto* unknown = value.As<std::shared_ptr<engine::NrbfUnknownClass>>(); unknown && *unknown)
            {
                engine::Log::Warning(engine::Str("SaveLoadMenu: the saved value of ", name, ".", key, " on '",
                                                 object->Name(), "' is of the class '", (*unknown)->ClassName,
                                                 "', which the game does not know; it keeps its value"));
                continue;
            }
            // A null saved value is the field's empty value.
            if (!field->Set(component, value.HasValue() ? value : field->type->Default()))
                engine::Log::Warning(engine::Str("SaveLoadMenu: the saved value of ", name, ".", key, " on '",
                                                 object->Name(), "' does not fit the field; it keeps its value"));
        }
    }
}

engine::Routine SaveLoadMenu::AwaitLoad(engine::Handle<engine::GameObject> window, RestoredObjects map,
                                        std::shared_ptr<SaveGame> loadedGame)
{
    const auto& prepare = SaveServices::TexturesPrepare();
    if (prepare && prepare())
    {
        if (const auto& black = SaveServices::FaderBlack())
            black();
        co_await engine::WaitForSeconds(0.1);
        if (const auto& initialize = SaveServices::TexturesInitialize())
            initialize(window.Get());
        // Asked afresh each frame: the streamer may go while it is awaited.
        co_await engine::WaitUntil([] {
            const auto& loaded = SaveServices::TexturesLoaded();
            return !loaded || loaded();
        });
    }
    else
        engine::Log::Info("No Textures optimizer");
    co_await engine::NextFrame{};
    for (const auto& [record, handle] : map)
        if (engine::GameObject* o = handle.Get())
            o->SetActive(record->active);
    if (PlayerCharacter* player = PlayerCharacter::Instance())
        ShowBodyOfRestoredForm(*player);
    _saveGame = loadedGame;
    _currentlyLoading = nullptr;
    Loading = false;
}

void SaveLoadMenu::CheckoutCollectionFromStart()
{
    if (_saveGame && !_saveGame->collection.IsNull() && !_saveGame->collection.Empty())
        AddToCollection(_saveGame->collection);
}
