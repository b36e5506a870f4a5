#pragma once
// A start-up component kept for the whole run (one instance; a later one destroys its own object)
// that listens to the application's log messages. Nothing is done with them yet; its designer
// references, a text field and a button, are hidden by closeAll.

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

namespace engine
{
class Button;
class GameObject;
} // namespace engine

class BugReporter : public engine::Behaviour
{
    ENGINE_CLASS(BugReporter, engine::Behaviour)

public:
    void Start() override;
    void OnDestroy() override;
    void closeAll();

    engine::Handle<engine::GameObject> Field;
    engine::Handle<engine::Button> Button;

private:
    int _sink = 0;
    bool _listening = false;
};
