/*
 * Builds the HUD by hand on top of GameplayFixture, so that tests can drive the HUD manager, the
 * hint window and the key minigame together. SetUp creates the objects, links their components,
 * runs one frame with the pages open and then closes what has to start closed. Derived fixtures
 * call it first and add what it leaves out, such as the tab images or the lock's teeth. The
 * counting helpers work on the whole recorded history of sounds and broadcasts.
 */
#pragma once
// A gameplay scene with the HUD as a location carries it: the HUD with its sounds, the hint button
// (whose picture holds the hint window's controller), and the hint page with the window's three
// pages, the key minigame and its large tip. The page starts closed, on its Journal page.

#include <algorithm>
#include <string>
#include <vector>

#include "core/audio/SoundHelperObject.h"
#include "engine/object/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "frontend/hud/GameplayUIManager.h"
#include "frontend/hud/HintWindowController.h"
#include "frontend/hud/KeyMiniGame.h"
#include "tests/core/support/GameplayFixture.h"

class HudFixture : public GameplayFixture
{
protected:
    void SetUp() override
    {
        GameplayFixture::SetUp();
        using engine::GameObject;
        auto* hudObject = GameObject::Create("HUD");
        hudSounds = hudObject->AddComponent<SoundHelperObject>();
        hud = hudObject->AddComponent<GameplayUIManager>();
        hud->SoundHelper = hudSounds;

        hintButton = Child(hudObject, "HintButton");
        hintButtonSkeleton = hintButton->AddComponent<engine::SkeletonGraphic>();
        hintButtonSkeleton->DataAsset = engine::SkeletonDataAsset::Load("HudButton");
        // Gives the skeleton its state up front, so that tests can read the skin and the current
        // track from it.
        hintButtonSkeleton->Initialize(true);
        window = hintButton->AddComponent<HintWindowController>();
        window->HintButtonTransform = hintButton->GetTransform();

        page = Child(hudObject, "HintPage");
        journal = Child(page, "Journal");
        collectionPage = Child(page, "Collection");
        minigamePage = Child(page, "Minigame");
        auto* gameObject = Child(minigamePage, "KeyMinigame");
        game = gameObject->AddComponent<KeyMiniGame>();
        gameSounds = gameObject->AddComponent<SoundHelperObject>();
        game->SoundHelper = gameSounds;
        // The window and the game refer to each other; the other half of the link is set below,
        // once the window's pages are assigned.
        game->HintWindowController = window;
        game->LargeTip = Child(minigamePage, "LargeTip");
        game->Tips = Child(minigamePage, "Tips");
        game->ButtonToActivate = Child(hudObject, "TipButton");
        for (engine::GameObject* closed : {game->LargeTip.Get(), game->Tips.Get(), game->ButtonToActivate.Get()})
            closed->SetActive(false);

        window->Journal = journal;
        window->CollectionP = collectionPage;
        window->Minigame = minigamePage;
        window->WholeWindow = page;
        window->KeyMinigame = game;
        hud->HintPage = page;
        hud->KeyMinigame = game;
        // Runs while the pages are still active, so that components below them get a frame before
        // they are hidden.
        E().Step();
        // The Journal page stays active in itself, so opening the hint page shows it without a tab
        // change.
        collectionPage->SetActive(false);
        minigamePage->SetActive(false);
        page->SetActive(false);
        input->Blocked = false; // the minigame blocked input while its page was briefly open
        E().Step();
    }

    // The parent must not be null, because its transform is read at once.
    static engine::GameObject* Child(engine::GameObject* parent, const std::string& name)
    {
        auto* o = engine::GameObject::Create(name);
        o->GetTransform()->SetParent(parent->GetTransform());
        return o;
    }
    // Counts exact matches since the scene began. To check one action, compare the count before
    // and after it.
    static int Count(const SoundHelperObject* sounds, const std::string& name)
    {
        const auto& heard = sounds->Requested();
        return static_cast<int>(std::count(heard.begin(), heard.end(), name));
    }
    int BroadcastCount(const std::string& key) const
    {
        // A local copy, so that both iterators below belong to the same list.
        auto all = Broadcasts();
        return static_cast<int>(std::count(all.begin(), all.end(), key));
    }

    // Plain pointers to objects that live in the engine's scene. The fixture does not delete them,
    // and they are null before SetUp.
    GameplayUIManager* hud = nullptr;
    SoundHelperObject* hudSounds = nullptr;
    engine::GameObject* hintButton = nullptr;
    engine::SkeletonGraphic* hintButtonSkeleton = nullptr;
    HintWindowController* window = nullptr;
    engine::GameObject* page = nullptr;
    engine::GameObject* journal = nullptr;
    engine::GameObject* collectionPage = nullptr;
    engine::GameObject* minigamePage = nullptr;
    KeyMiniGame* game = nullptr;
    SoundHelperObject* gameSounds = nullptr;
};
