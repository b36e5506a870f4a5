#include "tests/persistence/save/SaveManagerFixture.h"

#include "core/character/PlayerServices.h"
#include "core/movement/ScreenServices.h"
#include "engine/object/Transform.h"
#include "persistence/save/SaveServices.h"

void SaveManagerFixture::SetUp()
{
    GameplayFixture::SetUp();
    map->GetGameObject()->AddComponent<ObjectIdentifier>()->id = "map-id";
    map->ScreenID = 12;
    saves = engine::GameObject::Create("SaveLoadMenu")->AddComponent<SaveLoadMenu>();
    SaveServices::CollectedIDs() = [this] { return collected; };
    SaveServices::SaveToCloud() = [this](const std::string& name, const std::vector<uint8_t>& bytes) {
        uploads.emplace_back(name, bytes);
    };
    SaveServices::SlotWritten() = [this](int slot) { refreshed.push_back(slot); };
}

void ResetSaveHooks()
{
    PlayerServices::CheckPointSave() = nullptr;
    PlayerServices::SnapshotHasObjects() = nullptr;
    PlayerServices::BuildObjectsList() = nullptr;
    ScreenServices::AutoSave() = nullptr;
    SaveServices::CollectedIDs() = nullptr;
    SaveServices::AddToCollection() = nullptr;
    SaveServices::SaveToCloud() = nullptr;
    SaveServices::SlotWritten() = nullptr;
    SaveServices::LoadScene() = nullptr;
    SaveServices::TexturesPrepare() = nullptr;
    SaveServices::TexturesInitialize() = nullptr;
    SaveServices::TexturesLoaded() = nullptr;
    SaveServices::FaderBlack() = nullptr;
}

void SaveManagerFixture::TearDown()
{
    GameplayFixture::TearDown();
    ResetSaveHooks();
}

engine::GameObject* SaveManagerFixture::Identified(const std::string& name, const std::string& id,
                                                   engine::GameObject* parent)
{
    engine::GameObject* o = engine::GameObject::Create(name);
    if (parent)
        o->GetTransform()->SetParent(parent->GetTransform(), false);
    o->AddComponent<ObjectIdentifier>()->id = id;
    return o;
}
