#pragma once
// Re-allows resting on its vertex four seconds after its screen is shown again.

#include "core/movement/Vertice.h"

class VerticeStayHelper : public engine::Behaviour
{
    ENGINE_CLASS(VerticeStayHelper, engine::Behaviour)

public:
    void Start() override;
    void OnEnable() override;

private:
    engine::Routine AllowStay();
    engine::Handle<Vertice> _vertice;
};
