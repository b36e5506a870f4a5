#pragma once
// A small gameplay scene built in code: a walk graph of three vertices on a line (edges 0-1, 1-2),
// the input controller on it, the player at vertex 0, and helpers to add interactables.

#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/interaction/InteractableObject.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

class GameplayFixture : public testing_support::EngineTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T>
    T* AddInteractable(const std::string& name, int edge, float t, bool active = true)
    {
        auto* o = engine::GameObject::Create(name);
        T* obj = o->AddComponent<T>();
        obj->ConnectedToEdge = map->EdgeAt(edge);
        obj->EdgeT = t;
        obj->Active = active;
        return obj;
    }
    // Counts the "false" gestures broadcast since the fixture started.
    int FalseGestures() const { return _falseGestures; }
    std::vector<std::string> Broadcasts() const { return _broadcasts; }

    VerticeMovementMap* map = nullptr;
    InputController* input = nullptr;
    PlayerCharacter* player = nullptr;
    int checkpoints = 0;

private:
    int _falseGestures = 0;
    std::vector<std::string> _broadcasts;
};
