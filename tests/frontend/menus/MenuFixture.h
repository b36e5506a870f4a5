#pragma once
// A menu scene built in code: the run's AudioManager, an event system and an 800 x 600 overlay
// canvas (positions are screen pixels, (400, 300) the centre), with helpers to add interface
// elements, sound helpers and to move and click the scripted pointer.

#include "engine/camera/CameraSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/EventSystem.h"
#include "engine/interface/GraphicRaycaster.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/Transform.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "tests/core/audio/SoundFixture.h"

#include <initializer_list>
#include <string>
#include <vector>

class MenuFixture : public SoundFixture
{
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        engine::Screen::SetResolution(800, 600, true);
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
    }

    // An interface object under `parent` (the canvas when null), its centre `offset` pixels from
    // the parent's centre, with an image unless `withImage` is false.
    engine::GameObject* Element(const std::string& name, engine::GameObject* parent = nullptr,
                                engine::Vector2 offset = {}, engine::Vector2 size = {100, 40},
                                bool withImage = true)
    {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->GetTransform()->SetParent((parent ? parent : canvas)->GetTransform(), false);
        auto* rect = o->AddComponent<engine::RectTransform>();
        rect->sizeDelta = size;
        rect->SetAnchoredPosition(offset);
        if (withImage)
            o->AddComponent<engine::Image>();
        return o;
    }
    engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text = {})
    {
        engine::GameObject* o = Element(name, parent, {}, {100, 40}, false);
        auto* t = o->AddComponent<engine::Text>();
        t->SetText(text);
        t->raycastTarget = false;
        return t;
    }
    // A sound helper on a new object that knows `names`.
    SoundHelperObject* Sounds(const std::string& object, std::initializer_list<std::string> names)
    {
        engine::GameObject* o = engine::GameObject::Create(object);
        o->SetActive(false);
        auto* h = o->AddComponent<SoundHelperObject>();
        for (const std::string& n : names)
            h->StringToAudioClipDictionary.Set(n, Clip(n, 1.0f));
        o->SetActive(true);
        return h;
    }

    engine::ScriptedInput& In() { return engine::InputSystem::Get().Scripted(); }
    // The pointer at the canvas point `offset` from the centre.
    void MoveTo(engine::Vector2 offset, int frames = 1)
    {
        In().MovePointer({400 + offset.x, 300 + offset.y});
        E().Step(frames);
    }
    void ClickAt(engine::Vector2 offset)
    {
        In().Click({400 + offset.x, 300 + offset.y});
        E().Step(2);
    }

    engine::GameObject* canvas = nullptr;
};
