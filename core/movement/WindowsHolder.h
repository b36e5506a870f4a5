#pragma once
// The list of a location's screens: creates missing ones from their templates and records which
// screen is active.

#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class WindowsHolder : public engine::Behaviour
{
    ENGINE_CLASS(WindowsHolder, engine::Behaviour)

public:
    static WindowsHolder* Instance();

    void OnEnable() override;
    void Start() override;

    // CurrentWindow = the first active screen (unchanged when none is).
    void OnWindowChanged();
    // The screen of index i, created from its template first when missing.
    engine::GameObject* GetWindow(int i);

    int CurrentWindow = 0;
    engine::Array<engine::Handle<engine::GameObject>> _windows;
    // Template paths ("templates/<path>.json"), by screen index.
    engine::Array<std::string> _windowPrefabs;
};
