#pragma once
// A start-up component that announces the analytics service in the log when it starts. The game
// sends nothing to any analytics service.

#include "engine/object/Behaviour.h"

class AnalyticsAnnouncer : public engine::Behaviour
{
    ENGINE_CLASS(AnalyticsAnnouncer, engine::Behaviour)

public:
    void Start() override;
};
