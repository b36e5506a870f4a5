/*
 * Sets up the scene that the playthrough tests share and runs script text against it. SetUp() adds
 * its objects on top of the base fixture's and steps the engine once; a test then calls Play(),
 * which parses the text and hands it to a new runner. The probes on the dial and the button turn
 * engine notices into words, which a test compares in C++ while scripts read the probe's
 * registered fields. The game, the probes and the log in out carry over from one Play() to the
 * next within a test.
 */
#pragma once
// The core gameplay fixture seen through a camera for playthroughs: a clickable box over vertex 2,
// a dial with a collider that records the colliders' mouse notices, and an overlay canvas with an
// event system and a button that records the interface's events. Scripts run through Play().

#include <sstream>
#include <string>
#include <vector>

#include "app/playthrough/PlaythroughRunner.h"
#include "core/interaction/EmptyObject.h"
#include "engine/camera/Camera.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/EventHandlers.h"
#include "engine/interface/EventSystem.h"
#include "engine/interface/GraphicRaycaster.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/Behaviour.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MouseHandler.h"
#include "engine/reflect/Array.h"
#include "engine/widgets/Image.h"
#include "tests/core/support/GameplayFixture.h"

namespace playthrough_test
{

// Writes down every notice it gets, in order, and keeps a few fields for conditions to read.
class PointerProbe : public engine::Behaviour,
                     public engine::MouseHandler,
                     public engine::PointerEnterHandler,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler,
                     public engine::PointerClickHandler,
                     public engine::BeginDragHandler,
                     public engine::DragHandler,
                     public engine::EndDragHandler
{
    ENGINE_CLASS(PointerProbe, engine::Behaviour)

public:
    // Counts collider presses alone: an interface press adds "ui-down" to events and leaves this
    // as it is.
    int Downs = 0;
    engine::Array<bool> Flags = engine::Array<bool>::Of({false, true, false});
    // Valid indices run from [0,0] to [1,2], so a script that reads [2,0] is out of range.
    engine::Array<int, 2> Grid = engine::Array<int, 2>::New(2, 3);
    engine::Handle<engine::GameObject> Target;

    std::vector<std::string> events;
    engine::Vector2 lastDrag; // the pointer in world space at the last mouse drag notice

    void OnMouseEnter() override { events.push_back("enter"); }
    void OnMouseExit() override { events.push_back("exit"); }
    void OnMouseDown() override
    {
        events.push_back("down");
        ++Downs;
    }
    void OnMouseDrag() override;
    void OnMouseUp() override { events.push_back("up"); }
    void OnPointerEnter(engine::PointerEventData&) override { events.push_back("ui-enter"); }
    void OnPointerDown(engine::PointerEventData&) override { events.push_back("ui-down"); }
    void OnPointerUp(engine::PointerEventData&) override { events.push_back("ui-up"); }
    void OnPointerClick(engine::PointerEventData&) override { events.push_back("ui-click"); }
    void OnBeginDrag(engine::PointerEventData&) override { events.push_back("ui-begin-drag"); }
    void OnDrag(engine::PointerEventData&) override { events.push_back("ui-drag"); }
    void OnEndDrag(engine::PointerEventData&) override { events.push_back("ui-end-drag"); }

    // Joins the words with single spaces, so "enter" and "down" give "enter down"; with no events
    // the result is empty.
    std::string Events() const
    {
        std::string out;
        for (const std::string& e : events)
            out += (out.empty() ? "" : " ") + e;
        return out;
    }
};

class PlaythroughFixture : public GameplayFixture
{
protected:
    void SetUp() override
    {
        GameplayFixture::SetUp();
        auto* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        // Objects lie at z 0 and the camera at z -10, so a smaller z is nearer to the viewer.
        camera->GetTransform()->SetPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>();
        auto* box = AddInteractable<EmptyObject>("Box", 1, 1.0f);
        box->GetGameObject()->SetLayer(engine::LayerMask::NameToLayer("Clickable"));
        box->GetTransform()->SetPosition({4, 2});
        box->GetGameObject()->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});

        auto* dialObject = engine::GameObject::Create("Dial");
        dialObject->GetTransform()->SetPosition({-4, 2});
        // Around the middle at -4 2 this covers x from -4.5 to -3.5 and y from 1.5 to 2.5; the
        // pointer tests choose their offsets by these edges.
        dialObject->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
        dial = dialObject->AddComponent<PointerProbe>();

        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        auto* buttonObject = engine::GameObject::Create("Button");
        buttonObject->GetTransform()->SetParent(canvas->GetTransform(), false);
        auto* rect = buttonObject->AddComponent<engine::RectTransform>();
        rect->sizeDelta = {100, 60};
        // The offset is far larger than the button's own size, so a tap aimed at the anchor point
        // instead of the rectangle would miss.
        rect->SetAnchoredPosition({600, -300});
        buttonObject->AddComponent<engine::Image>();
        button = buttonObject->AddComponent<PointerProbe>();
        // Runs one frame with all the objects in place before a script's first step.
        E().Step();
    }
    // The name "test.play" is what failure messages show before the line number. A failed run is
    // returned, not thrown, so the caller has to check ok.
    playthrough::RunResult Play(const std::string& text)
    {
        playthrough::Runner runner(E(), out);
        return runner.Run(playthrough::ParseScript(text, "test.play"));
    }

    // The runner's log. It grows with each run, so tests that play several scripts empty it in
    // between.
    std::ostringstream out;
    PointerProbe* dial = nullptr;
    PointerProbe* button = nullptr;
    engine::GameObject* canvas = nullptr;
};

} // namespace playthrough_test
