#include "persistence/save/SaveLoadMenu.h"

#include "engine/log/Log.h"

#include "core/character/PlayerServices.h"
#include "core/movement/ScreenServices.h"
#include "engine/object/Instance.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "persistence/save/FieldCapture.h"
#include "persistence/save/ObjectIdentifier.h"

ENGINE_DEFINE_CLASS(SaveLoadMenu, "SaveLoadMenu") {}

SaveLoadMenu* SaveLoadMenu::Instance() { return engine::Instance<SaveLoadMenu>::Find(); }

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
    ScreenServices::AutoSave() = [] {
        if (SaveLoadMenu* m = Instance())
            m->AutoSave();
    };
    PlayerServices::BuildObjectsList() = [] {
        if (SaveLoadMenu* m = Instance())
            m->BuildObjectsList();
    };
}

void SaveLoadMenu::CheckPointSave() { ++_checkpoints; }

void SaveLoadMenu::AutoSave()
{
    ++_autoSaves;
    engine::Log::Info(engine::Str("SaveLoadMenu: autosave ", _autoSaves));
}

void SaveLoadMenu::BuildObjectsList() {}

std::shared_ptr<SceneObject> SaveLoadMenu::PackGameObject(engine::GameObject* object)
{
    if (!object)
    {
        engine::Log::Info(" no go! ");
        return nullptr;
    }
    auto record = std::make_shared<SceneObject>();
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

    std::vector<std::shared_ptr<ObjectComponent>> components;
    for (size_t i = 0; i < object->ComponentCount(); ++i)
    {
        const engine::Component* c = object->ComponentAt(i);
        if (c && FieldCapture::TakesComponent(c->GetClass()))
            components.push_back(PackComponent(*c));
    }
    record->objectComponents = engine::Array<std::shared_ptr<ObjectComponent>>::New(components.size());
    for (size_t i = 0; i < components.size(); ++i)
        record->objectComponents[i] = std::move(components[i]);

    record->position = transform->position();
    record->localPosition = transform->localPosition();
    record->localScale = transform->localScale();
    record->rotation = transform->rotation();
    record->active = object->ActiveSelf();
    return record;
}

std::shared_ptr<ObjectComponent> SaveLoadMenu::PackComponent(const engine::Component& component)
{
    const engine::ClassInfo& cls = component.GetClass();
    auto record = std::make_shared<ObjectComponent>();
    record->componentName = cls.FullName();
    for (const engine::FieldInfo* field : FieldCapture::Fields(cls))
        record->fields.Add({field->name, field->Get(&component)});
    return record;
}
