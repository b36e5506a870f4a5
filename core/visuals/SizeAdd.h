#pragma once
// Grows its object from nothing, ever faster (its speed rises with the square of its age), and
// removes it once its size passes 35.

#include "engine/object/Behaviour.h"

class SizeAdd : public engine::Behaviour
{
    ENGINE_CLASS(SizeAdd, engine::Behaviour)

public:
    void Update() override;

    float Speed = 1.0f;
    float Size() const { return _size; }

    static constexpr float kMaxSize = 35.0f;

private:
    float _size = 0.0f;
    float _t = 0.0f;
    float _sp = 0.0f;
};
