/*
 * Builds the pause menu's object tree in one call and hands back plain pointers to the parts that
 * tests inspect or drive. The small static helpers make one object, image, label or set of pages,
 * and Build combines them, then connects the menu and its yes/no page to the finished parts. Other
 * menu tests use the helpers on their own. Nothing here steps a frame, so the caller does that
 * after Build and before relying on the menu's behaviour.
 */
#pragma once
// The pause menu as a location scene carries it, built in code under a canvas: the menu object
// (which stays active) with its sound helper, and below it the page with the darkening, the
// backdrop, the settings screen (an image and a label), the save and load screens with three slot
// pages each, the save-game button with its label, and the yes/no page with its question and
// buttons. Authored alphas: darkening 0.8, settings image 0.9, settings label 1.

#include "core/audio/SoundHelperObject.h"
#include "engine/asset/AssetCatalog.h"
#include "engine/audio/AudioClip.h"
#include "engine/interface/RectTransform.h"
#include "engine/localization/Localize.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "frontend/menus/ConfirmPage.h"
#include "frontend/menus/GamePauseUIManager.h"
#include "frontend/menus/MainMenuButton.h"

#include <string>

// The pointers only refer to objects in the scene; copying the struct copies references, not the
// menu, and they are of use only while that scene lives.
struct PauseMenuScene
{
    GamePauseUIManager* menu = nullptr;
    SoundHelperObject* sounds = nullptr;
    engine::GameObject* page = nullptr;
    engine::Image* darken = nullptr;
    engine::Image* back = nullptr;
    engine::GameObject* settings = nullptr;
    engine::Image* settingsImage = nullptr;
    engine::Text* settingsLabel = nullptr;
    engine::GameObject* save = nullptr;
    engine::GameObject* load = nullptr;
    engine::Text* saveLabel = nullptr;
    MainMenuButton* saveButton = nullptr;
    ConfirmPage* confirm = nullptr;
    engine::Text* question = nullptr;
    MainMenuButton* yes = nullptr;
    MainMenuButton* no = nullptr;

    // With a null parent the object stays at the top of the scene. The active flag is the object's
    // own, so a child left active here still does not show under an inactive parent.
    static engine::GameObject* Child(const std::string& name, engine::GameObject* parent, bool active = true)
    {
        engine::GameObject* o = engine::GameObject::Create(name);
        if (parent)
            o->GetTransform()->SetParent(parent->GetTransform(), false);
        o->AddComponent<engine::RectTransform>();
        o->SetActive(active);
        return o;
    }
    // The colour is white with the given alpha, which makes that alpha the authored value the
    // fades have to return to. Pictures do not take the pointer, so they cannot cover a button.
    static engine::Image* ImageOn(engine::GameObject* o, float alpha)
    {
        auto* image = o->AddComponent<engine::Image>();
        image->SetColor({1, 1, 1, alpha});
        image->raycastTarget = false;
        return image;
    }
    static engine::Text* TextOn(engine::GameObject* o, const std::string& text)
    {
        auto* t = o->AddComponent<engine::Text>();
        t->SetText(text);
        t->raycastTarget = false;
        return t;
    }
    // Three pages with only the first active, matching a page index that starts at 0; at index 2
    // the menu is on its last page.
    static engine::Array<engine::Handle<engine::GameObject>> Pages(engine::GameObject* screen)
    {
        auto pages = engine::Array<engine::Handle<engine::GameObject>>::New(3);
        for (size_t i = 0; i < 3; ++i)
            pages[i] = Child("Page" + std::to_string(i), screen, i == 0);
        return pages;
    }

    // Objects are created from the parent down, because Child needs its parent, and references are
    // assigned once their targets exist.
    static PauseMenuScene Build(engine::GameObject* canvas)
    {
        PauseMenuScene s;
        engine::GameObject* root = Child("PauseMenu", canvas);
        s.menu = root->AddComponent<GamePauseUIManager>();
        s.sounds = root->AddComponent<SoundHelperObject>();
        auto clip = engine::AudioClip::Create("menu_open", 1000, 1, 1000);
        engine::AssetCatalog::Get().Add(clip);
        // The key is the name the menu asks its helper for when it opens, and the one tests find
        // in the list of requested sounds.
        s.sounds->StringToAudioClipDictionary.Set("menu_open", clip);
        // The page starts inactive while the menu object above it stays active, so the menu can
        // react to a request to open. Settings, save, load and confirm are inactive on their own
        // as well, so showing the page alone reveals none of them.
        s.page = Child("Page", root, false);
        s.darken = ImageOn(Child("Darken", s.page), 0.8f);
        s.back = ImageOn(Child("Back", s.page), 1.0f);
        s.settings = Child("Settings", s.page, false);
        s.settingsImage = ImageOn(Child("Frame", s.settings), 0.9f);
        s.settingsLabel = TextOn(Child("Title", s.settings), "Settings");
        s.save = Child("Save", s.page, false);
        s.load = Child("Load", s.page, false);
        engine::GameObject* saveButton = Child("SaveButton", s.page);
        s.saveButton = saveButton->AddComponent<MainMenuButton>();
        s.saveLabel = TextOn(Child("Label", saveButton), "Save game");
        engine::GameObject* confirm = Child("Confirm", s.page, false);
        s.confirm = confirm->AddComponent<ConfirmPage>();
        engine::GameObject* questionObject = Child("Question", confirm);
        // The question starts empty, so any text found in it later was put there by the yes/no
        // page.
        s.question = TextOn(questionObject, "");
        questionObject->AddComponent<engine::Localize>();
        s.yes = Child("Yes", confirm)->AddComponent<MainMenuButton>();
        s.no = Child("No", confirm)->AddComponent<MainMenuButton>();
        s.confirm->ConfirmText = s.question;
        s.confirm->Yes = s.yes;
        s.confirm->No = s.no;

        // The reference is to the component in the scene and not to the local struct, so the
        // wiring holds after the struct is returned by value.
        GamePauseUIManager& m = *s.menu;
        m.PausePage = s.page;
        m.SettingsScreen = s.settings;
        m.SaveGameScreen = s.save;
        m.LoadGameScreen = s.load;
        m.SaveGameText = s.saveLabel;
        m.ConfirmPage = s.confirm;
        m.BackImage = s.back;
        m.DarkenImage = s.darken;
        m.SoundHelper = s.sounds;
        // Each screen gets its own three pages, so paging through saves leaves the load pages as
        // they were.
        m.SavePages = Pages(s.save);
        m.LoadPages = Pages(s.load);
        return s;
    }
};
