#pragma once
// The bubble machine's panel: two four-position dials and a start control. Dials at 1 and 2 blow a
// bubble the player can board; any other setting blows one that vanishes.

#include <memory>
#include <string>

#include "core/interaction/Puzzle.h"
#include "core/movement/Edge.h"
#include "engine/object/HandleType.h"

namespace engine
{
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace location1
{

class BubbleMachinePuzzle : public Puzzle
{
    ENGINE_CLASS(BubbleMachinePuzzle, Puzzle)

public:
    void SetPower();
    void SetTime();
    void TurnOn();

    std::string BubblePrefab;
    engine::Handle<engine::Transform> BubbleInstTarget;
    engine::Handle<engine::Transform> FirstButton;
    engine::Handle<engine::Transform> SecondButton;
    int FirstButtonPos = 0;
    int SecondButtonPos = 0;
    engine::Handle<Edge> BubbleEdge;
    float BubbleT = 0.0f;
    engine::Handle<engine::SpriteRenderer> PuzzleSpriteRender;
    std::shared_ptr<engine::Sprite> PuzzleSolvedSprite;

private:
    static void Turn(int& position, engine::Transform* dial);
};

} // namespace location1
