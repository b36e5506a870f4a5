/*
 * Guarded helpers for the collection book, the storyteller list of the save snapshot and designer
 * animation lists; a missing singleton or a bad index ends in an early return, a skipped call or a
 * log line.
 */
#include "locations/location6/Helpers.h"

#include "engine/log/Log.h"
#include "persistence/save/SaveGame.h"
#include "persistence/save/SaveLoadMenu.h"

namespace location6
{

void CollectOnce(bool& collected, const std::string& prefab, const std::string& key)
{
    if (collected)
        return;
    // Set before the window is looked up, so the entry is attempted once per flag whether or not a
    // hint window exists.
    collected = true;
    if (HintWindowController* hints = HintWindowController::Instance())
        hints->AddToCollection(prefab, key, false);
}

void AddTeller(const std::string& key)
{
    SaveLoadMenu* saves = SaveLoadMenu::Instance();
    if (!saves || !saves->_saveGame)
        return;
    engine::List<std::string>& tellers = saves->_saveGame->TellersForAchieve;
    // The list can still be null in a snapshot, so it is created before Contains reads it.
    if (!tellers)
        tellers = engine::List<std::string>::New();
    if (!tellers.Contains(key))
        tellers.Add(key);
}

std::string AnimationAt(const engine::Array<std::string>& list, int& index, const engine::Component& who)
{
    const auto items = list.Items();
    if (items.empty())
    {
        engine::Log::Error("location 6: " + who.GetGameObject()->Name() + " has no animations to play");
        return {};
    }
    if (index < 0 || index >= static_cast<int>(items.size()))
    {
        engine::Log::Warning("location 6: " + who.GetGameObject()->Name() + " had animation index " +
                             std::to_string(index) + " of " + std::to_string(items.size()) + "; it starts over");
        // index is the caller's own variable, so its stored value is corrected too: 5 in a list of
        // 3 becomes 0.
        index = 0;
    }
    return items[static_cast<size_t>(index)];
}

} // namespace location6
