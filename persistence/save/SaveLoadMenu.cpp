#include "persistence/save/SaveLoadMenu.h"

#include <unordered_map>

#include "core/character/PlayerCharacter.h"
#include "core/character/PlayerServices.h"
#include "core/input/InputController.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "core/movement/ScreenServices.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Instance.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "persistence/save/CheckpointArena.h"
#include "persistence/save/DataManager.h"
#include "persistence/save/FieldCapture.h"
#include "persistence/save/NrbfSaveFormat.h"
#include "persistence/save/SaveFileNames.h"
#include "persistence/save/SaveFiles.h"
#include "persistence/save/SaveServices.h"
#include "persistence/save/SaveStamp.h"

ENGINE_DEFINE_CLASS(SaveLoadMenu, "SaveLoadMenu")
{
    builder.Field("_saveGame", &SaveLoadMenu::_saveGame).DontSave();
    builder.Field("Loading", &SaveLoadMenu::Loading).DontSave();
}

SaveLoadMenu* SaveLoadMenu::Instance()
{
    if (SaveLoadMenu* m = engine::Instance<SaveLoadMenu>::Peek(); m && !m->IsDestroyPending())
        return m;
    SaveLoadMenu* m = engine::Instance<SaveLoadMenu>::Find();
    if (m && !m->GetGameObject()->ParentObject())
        m->GetGameObject()->DontDestroyOnLoad();
    return m;
}

void SaveLoadMenu::Awake()
{
    // The player (in the core) reaches the save manager through these; they look the manager up on
    // each call, so they stay safe once it is gone.
    PlayerServices::CheckPointSave() = [] {
        if (SaveLoadMenu* m = Instance())
            m->CheckPointSave();
    };
    PlayerServices::SnapshotHasObjects() = [] {
        SaveLoadMenu* m = Instance();
        return m && m->SnapshotHasObjects();
    };
    PlayerServices::RestoreInProgress() = [] {
        SaveLoadMenu* m = Instance();
        return m && m->Loading;
    };
    ScreenServices::AutoSave() = [] {
        if (SaveLoadMenu* m = Instance())
            m->AutoSave();
    };
    PlayerServices::BuildObjectsList() = [] {
        if (SaveLoadMenu* m = Instance())
            m->BuildObjectsList();
    };
}

// ---- checkpoints ----

void SaveLoadMenu::BuildObjectsList()
{
    _objectsToSerialize.clear();
    for (ObjectIdentifier* identity : engine::FindObjectsOfType<ObjectIdentifier>(true))
        _objectsToSerialize.emplace_back(identity);
}

namespace
{
// The identity of an object the snapshot names (the walk map, the carried object). One without an
// identity cannot be found again by a restore; it is named as none, reported once per object.
std::optional<std::string> IdentityOf(engine::GameObject* object, const char* what,
                                      engine::Handle<engine::GameObject>& reported)
{
    if (!object)
        return std::nullopt;
    if (const auto* identity = object->GetComponent<ObjectIdentifier>())
        return identity->id;
    if (reported.Get() != object)
    {
        reported = object;
        engine::Log::Info(engine::Str("SaveLoadMenu: the ", what, " '", object->Path(),
                                      "' has no ObjectIdentifier; checkpoints record none"));
    }
    return std::nullopt;
}

int g_checkpoints = 0;

template <class T>
engine::List<T> SharedOrNew(const engine::List<T>& list)
{
    return list.IsNull() ? engine::List<T>::New() : list;
}

// Where a checkpoint's records and values are placed: each in storage of its own, since a record
// holds pointers to the ones below it.
struct SnapshotStorage
{
    CheckpointArena objects;
    CheckpointArena components;
    CheckpointArena values;
};

// What a checkpoint takes of one class, worked out on its first capture: whether its components are
// taken, and each taken field with its way of being copied.
struct ClassCapture
{
    bool taken = false;
    std::vector<std::pair<const engine::FieldInfo*, CheckpointArena::Copy>> fields;
};

const ClassCapture& CaptureOf(const engine::ClassInfo& cls)
{
    static std::unordered_map<const engine::ClassInfo*, ClassCapture> cache;
    auto [it, added] = cache.try_emplace(&cls);
    if (added)
    {
        it->second.taken = FieldCapture::TakesComponent(cls);
        for (const engine::FieldInfo* field : FieldCapture::Fields(cls))
            it->second.fields.emplace_back(field, CheckpointArena::CopyFor(*field));
    }
    return it->second;
}

std::shared_ptr<ObjectComponent> PackComponentInto(const engine::Component& component, const ClassCapture& capture,
                                                   SnapshotStorage& storage)
{
    auto record = storage.components.Make<ObjectComponent>();
    record->componentName = component.GetClass().FullName();
    // The record's own empty list takes the pairs: as one Add per field leaves it, version included
    // (the file carries it).
    std::vector<engine::KeyValuePair<std::string, engine::Value>>& values = record->fields.Items();
    values.reserve(capture.fields.size());
    for (const auto& [field, copy] : capture.fields)
    {
        auto& pair = values.emplace_back();
        pair.key = field->name;
        pair.value = storage.values.Capture(*field, copy, &component);
    }
    record->fields.SetVersion(static_cast<int>(capture.fields.size()));
    return record;
}

std::shared_ptr<SceneObject> PackGameObjectInto(engine::GameObject* object, SnapshotStorage& storage)
{
    if (!object)
    {
        engine::Log::Info(" no go! ");
        return nullptr;
    }
    auto record = storage.objects.Make<SceneObject>();
    engine::Transform* transform = object->GetTransform();
    engine::Transform* parent = transform->parent();
    record->Parent = parent;
    record->name = object->Name();
    if (const auto* identity = object->GetComponent<ObjectIdentifier>())
    {
        record->prefabName = identity->prefabName;
        record->id = identity->id;
    }
    if (parent)
        if (const auto* parentIdentity = parent->GetGameObject()->GetComponent<ObjectIdentifier>())
            record->idParent = parentIdentity->id;

    // Reused from object to object: the taken components of the one being packed.
    static std::vector<std::pair<const engine::Component*, const ClassCapture*>> taken;
    taken.clear();
    for (size_t i = 0; i < object->ComponentCount(); ++i)
        if (const engine::Component* c = object->ComponentAt(i))
            if (const ClassCapture& capture = CaptureOf(c->GetClass()); capture.taken)
                taken.emplace_back(c, &capture);
    record->objectComponents = engine::Array<std::shared_ptr<ObjectComponent>>::New(taken.size());
    for (size_t i = 0; i < taken.size(); ++i)
        record->objectComponents[i] = PackComponentInto(*taken[i].first, *taken[i].second, storage);

    record->position = transform->position();
    record->localPosition = transform->localPosition();
    record->localScale = transform->localScale();
    record->rotation = transform->rotation();
    record->active = object->ActiveSelf();
    return record;
}
} // namespace

int SaveLoadMenu::CheckpointCount()
{
    return g_checkpoints;
}

void SaveLoadMenu::CheckPointSave()
{
    // A checkpoint taken while a restore runs would pair the restored fields with the fresh scene's
    // active flags, and the restore ends by making its own snapshot the current one anyway.
    if (Loading)
    {
        engine::Log::Info("SaveLoadMenu: no checkpoint while a save is being restored");
        return;
    }
    engine::Log::Info(engine::Str("SaveLoadMenu: checkpoint ", ++g_checkpoints));
    auto save = std::make_shared<SaveGame>();
    // Every snapshot of a run shares these two lists.
    _saveGame->collection = SharedOrNew(_saveGame->collection);
    _saveGame->TellersForAchieve = SharedOrNew(_saveGame->TellersForAchieve);
    save->collection = _saveGame->collection;
    save->TellersForAchieve = _saveGame->TellersForAchieve;

    PlayerCharacter* player = PlayerCharacter::Instance();
    if (player && player->PlayerInventory)
        save->InventoryObjects = player->PlayerInventory->InventoryObjects;
    if (const auto& collected = SaveServices::CollectedIDs())
        for (const std::string& id : collected())
            if (!save->collection.Contains(id))
                save->collection.Add(id);
    if (engine::Scene* scene = engine::SceneManager::Get().GetActiveScene())
        save->Scene = scene->Name();

    std::vector<engine::GameObject*> objects;
    objects.reserve(_objectsToSerialize.size());
    for (const auto& handle : _objectsToSerialize)
    {
        // An identity destroyed since the list was built is simply gone.
        ObjectIdentifier* identity = handle.Get();
        if (!identity || identity->dontSave)
            continue;
        engine::Scene* scene = identity->GetGameObject()->GetScene();
        if (!scene || scene->Name().empty())
            continue;
        if (identity->id.empty())
            identity->SetID();
        objects.push_back(identity->GetGameObject());
    }
    SnapshotStorage storage;
    save->sceneObjects.Items().reserve(objects.size());
    for (engine::GameObject* object : objects)
        save->sceneObjects.Add(PackGameObjectInto(object, storage));

    // Taken after the new identities above, so an identity given just now is the one named.
    InputController* input = InputController::Instance();
    VerticeMovementMap* map = input ? input->CurrentMap.Get() : nullptr;
    save->CurrentMapID = IdentityOf(map ? map->GetGameObject() : nullptr, "walk map", _reportedMap);
    InventoryOnFloorObject* inHands = player ? player->ObjectInHands.Get() : nullptr;
    save->ObjectInHandsID = IdentityOf(inHands ? inHands->GetGameObject() : nullptr, "carried object", _reportedHands);

    _saveGame = save;
    if (const auto& taken = SaveServices::CheckpointTaken())
        taken(_saveGame);
}

void SaveLoadMenu::AddObjectForSave(engine::GameObject* object)
{
    if (!object)
    {
        engine::Log::Info(" add object for save failed ");
        return;
    }
    engine::Log::Info(" trying to add object for save " + object->Name());
    if (auto record = PackGameObject(object))
        _saveGame->sceneObjects.Add(record);
}

std::shared_ptr<SceneObject> SaveLoadMenu::PackGameObject(engine::GameObject* object)
{
    SnapshotStorage storage;
    return PackGameObjectInto(object, storage);
}

std::shared_ptr<ObjectComponent> SaveLoadMenu::PackComponent(const engine::Component& component)
{
    SnapshotStorage storage;
    return PackComponentInto(component, CaptureOf(component.GetClass()), storage);
}

// ---- slot writes ----

bool SaveLoadMenu::AutoSave()
{
    GameSave* entry = DataManager::GetOrCreate()->Saves()->Slot(SaveFileNames::kAutoSaveSlot);
    GameSave before = *entry;
    InputController* input = InputController::Instance();
    VerticeMovementMap* map = input ? input->CurrentMap.Get() : nullptr;
    entry->ID = SaveStamp::Now();
    entry->ScreenID = map ? map->ScreenID : 0;
    if (!SaveToSlot(SaveFileNames::kAutoSaveSlot, false))
    {
        // The index in memory keeps matching the files.
        *entry = before;
        return false;
    }
    // The manager outlives scene loads; the count is the scene's own, so a scene's log reads the
    // same whether the game started there or arrived from the one before.
    engine::Scene* scene = engine::SceneManager::Get().GetActiveScene();
    int sceneHandle = scene ? scene->Handle() : -1;
    if (sceneHandle != _autoSavesScene)
    {
        _autoSavesScene = sceneHandle;
        _autoSaves = 0;
    }
    ++_autoSaves;
    engine::Log::Info(engine::Str("SaveLoadMenu: autosave ", _autoSaves));
    return true;
}

bool SaveLoadMenu::SaveToSlot(int slot, bool)
{
    if (!SaveFileNames::IsSlot(slot))
    {
        engine::Log::Error(engine::Str("SaveLoadMenu: there is no save slot ", slot));
        return false;
    }
    const std::string file = SaveFileNames::Snapshot(slot);
    const std::string_view indexFile = SaveFileNames::kSlotIndex;
    engine::NrbfFormatter formatter = NrbfSaveFormat::ForSnapshots();
    auto indexBytes = NrbfSaveFormat::Encode(formatter, engine::Value::From(DataManager::GetOrCreate()->Saves()), indexFile);
    auto slotBytes = NrbfSaveFormat::Encode(formatter, engine::Value::From(_saveGame), file);
    if (!indexBytes || !slotBytes)
    {
        engine::Log::Error(engine::Str("SaveLoadMenu: slot ", slot, " is not saved; the save files stay as they were"));
        return false;
    }
    // The index dates the snapshot beside it, so the two change together or not at all.
    if (!SaveFiles::WriteTogether(file, *slotBytes, indexFile, *indexBytes))
    {
        engine::Log::Error(engine::Str("SaveLoadMenu: slot ", slot, " is not saved"));
        return false;
    }
    if (const auto& cloud = SaveServices::SaveToCloud())
    {
        cloud(std::string(SaveFileNames::kCloudSlotIndex), *indexBytes);
        cloud(SaveFileNames::CloudSnapshot(slot), *slotBytes);
    }
    if (const auto& refresh = SaveServices::SlotWritten())
        refresh(slot);
    return true;
}

void SaveLoadMenu::StartLoading()
{
    // A second call goes on with the same merge, its counter and its queue.
    if (!_cloudMerge)
        _cloudMerge = std::make_unique<CloudSaveMerge>();
    engine::Log::Info("SaveLoadMenu: cloud merge started");
    _cloudMerge->StartLoading();
}
