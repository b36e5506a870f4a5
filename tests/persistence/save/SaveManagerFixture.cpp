/*
 * Builds the scene for the save tests and keeps the global save hooks from leaking between them.
 * SetUp copies the hooks into a guard, lets the base fixture build its scene, then points three
 * hooks at the fixture's own lists. What the code under test uploads or refreshes lands in those
 * lists, where a test can read it. TearDown goes the other way: the base scene first, then the
 * guard, whose destructor writes the copies back.
 */
#include "tests/persistence/save/SaveManagerFixture.h"

#include "core/character/PlayerServices.h"
#include "core/movement/ScreenServices.h"
#include "engine/object/Transform.h"
#include "persistence/save/SaveServices.h"

void SaveManagerFixture::SetUp()
{
    // Comes before the base SetUp and the assignments below, because the guard can only put back
    // what the hooks held when it was made.
    hooks = std::make_unique<SaveHooksGuard>();
    GameplayFixture::SetUp();
    map->GetGameObject()->AddComponent<ObjectIdentifier>()->id = "map-id";
    map->ScreenID = 12;
    saves = engine::GameObject::Create("SaveLoadMenu")->AddComponent<SaveLoadMenu>();
    // Reads the list at the time of the call, so a test may fill collected after SetUp.
    SaveServices::CollectedIDs() = [this] { return collected; };
    SaveServices::SaveToCloud() = [this](const std::string& name, const std::vector<uint8_t>& bytes) {
        // Keeps its own copy of the name and bytes, in call order, with repeated uploads as
        // separate entries.
        uploads.emplace_back(name, bytes);
    };
    SaveServices::SlotWritten() = [this](int slot) { refreshed.push_back(slot); };
}

// The hooks are returned by reference; the guard keeps copies.
template <class Ref>
using Copy = std::remove_reference_t<Ref>;

// The initialisers read the hooks as the struct is built. Copy strips the reference from each
// decltype; without it a member would alias the live hook, and restoring would assign the hook to
// itself.
struct SaveHooksGuard::Saved
{
    Copy<decltype(PlayerServices::CheckPointSave())> checkPointSave = PlayerServices::CheckPointSave();
    Copy<decltype(PlayerServices::SnapshotHasObjects())> snapshotHasObjects = PlayerServices::SnapshotHasObjects();
    Copy<decltype(PlayerServices::RestoreInProgress())> restoreInProgress = PlayerServices::RestoreInProgress();
    Copy<decltype(PlayerServices::BuildObjectsList())> buildObjectsList = PlayerServices::BuildObjectsList();
    Copy<decltype(ScreenServices::AutoSave())> autoSave = ScreenServices::AutoSave();
    Copy<decltype(SaveServices::CollectedIDs())> collectedIDs = SaveServices::CollectedIDs();
    Copy<decltype(SaveServices::AddToCollection())> addToCollection = SaveServices::AddToCollection();
    Copy<decltype(SaveServices::SaveToCloud())> saveToCloud = SaveServices::SaveToCloud();
    Copy<decltype(SaveServices::SlotWritten())> slotWritten = SaveServices::SlotWritten();
    Copy<decltype(SaveServices::LoadScene())> loadScene = SaveServices::LoadScene();
    Copy<decltype(SaveServices::TexturesPrepare())> texturesPrepare = SaveServices::TexturesPrepare();
    Copy<decltype(SaveServices::TexturesInitialize())> texturesInitialize = SaveServices::TexturesInitialize();
    Copy<decltype(SaveServices::TexturesLoaded())> texturesLoaded = SaveServices::TexturesLoaded();
    Copy<decltype(SaveServices::FaderBlack())> faderBlack = SaveServices::FaderBlack();
};

SaveHooksGuard::SaveHooksGuard() : _saved(std::make_unique<Saved>()) {}

// Defined here, where Saved is complete, as its unique_ptr needs. A hook added to Saved needs its
// line here too, or it is copied but not put back.
SaveHooksGuard::~SaveHooksGuard()
{
    PlayerServices::CheckPointSave() = _saved->checkPointSave;
    PlayerServices::SnapshotHasObjects() = _saved->snapshotHasObjects;
    PlayerServices::RestoreInProgress() = _saved->restoreInProgress;
    PlayerServices::BuildObjectsList() = _saved->buildObjectsList;
    ScreenServices::AutoSave() = _saved->autoSave;
    SaveServices::CollectedIDs() = _saved->collectedIDs;
    SaveServices::AddToCollection() = _saved->addToCollection;
    SaveServices::SaveToCloud() = _saved->saveToCloud;
    SaveServices::SlotWritten() = _saved->slotWritten;
    SaveServices::LoadScene() = _saved->loadScene;
    SaveServices::TexturesPrepare() = _saved->texturesPrepare;
    SaveServices::TexturesInitialize() = _saved->texturesInitialize;
    SaveServices::TexturesLoaded() = _saved->texturesLoaded;
    SaveServices::FaderBlack() = _saved->faderBlack;
}

void SaveManagerFixture::TearDown()
{
    GameplayFixture::TearDown();
    // Last, so the scene comes down with the test's hooks still in place; the lambdas capture this
    // and must not outlive the fixture.
    hooks.reset();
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
