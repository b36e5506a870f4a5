/*
 * Declares a component that takes pointer-down events and does its turn in a coroutine, so a turn
 * can span several frames. The normals and the finish mark are public for the code that traces the
 * beam, while the turn's progress is private and can be read outside through Moving but not set.
 */
#pragma once
// One mirror of the laser panel: a press turns it a quarter and retraces the beam.

#include "engine/interface/EventHandlers.h"
#include "engine/math/Vector2.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

namespace engine
{
class Collider2D;
}

namespace location1pp
{

class LaserGame;

class Mirror : public engine::Behaviour, public engine::PointerDownHandler
{
    ENGINE_CLASS(Mirror, engine::Behaviour)

public:
    void Start() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void Press();
    void Rotate();
    static engine::Vector2 toZero(engine::Vector2 v);
    bool Moving() const { return _moving; }

    engine::Handle<engine::Transform> RectTransform;
    engine::Handle<engine::Collider2D> Collider2D;
    float StartRotation = 0.0f;
    engine::Vector2 Normal{-1.0f, 0.0f};
    engine::Vector2 Normal2{-1.0f, 0.0f};
    // The field has the same name as its type, so the type is written with its namespace; inside
    // the class the bare name would mean the field.
    engine::Handle<location1pp::LaserGame> LaserGame;
    bool IsFinish = false;
    engine::Handle<engine::GameObject> Sparks;

private:
    void ComputeNormals();
    engine::Routine Turn();

    float _rotation = 0.0f;
    bool _moving = false;
};

} // namespace location1pp
