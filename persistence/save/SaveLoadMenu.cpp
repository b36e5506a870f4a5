#include "persistence/save/SaveLoadMenu.h"

#include "engine/log/Log.h"

#include "core/character/PlayerServices.h"
#include "core/movement/ScreenServices.h"
#include "engine/object/Instance.h"
#include "engine/reflect/ClassBuilder.h"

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
