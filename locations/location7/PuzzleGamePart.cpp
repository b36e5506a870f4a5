/*
 * Moves the linked parts of the cut picture when one of them is tapped. A release changes every
 * linked part's CurrentPosition at once, starts their slides, and then lets the game judge the new
 * arrangement while the parts are still moving. The game's Blocked flag is shared by all parts: it
 * is raised after the slides start and cleared by a slide that has ended.
 */
#include "locations/location7/PuzzleGamePart.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location7/PuzzleGame.h"

namespace InteractableObjects::Location7::PuzzleMinigame
{

ENGINE_DEFINE_CLASS(PuzzleGamePart, "InteractableObjects.Location7.PuzzleMinigame.PuzzleGamePart")
{
    using P = PuzzleGamePart;
    builder.Field("PuzzleGame", &P::PuzzleGame).DontSave();
    builder.Field("Influences", &P::Influences).DontSave();
    builder.Field("CurrentPosition", &P::CurrentPosition).DontSave();
    builder.Field("CenterPosition", &P::CenterPosition).DontSave();
    builder.Field("Offset", &P::Offset).DontSave();
}

engine::RectTransform* PuzzleGamePart::Rect()
{
    if (!_transform)
        _transform = GetGameObject()->GetComponent<engine::RectTransform>();
    return _transform.Get();
}

void PuzzleGamePart::SetPosition(bool instantly)
{
    if (!instantly)
    {
        StartRoutine("Move", Move());
        return;
    }
    if (engine::RectTransform* r = Rect())
    {
        // Offset is one step: with a centre x of 300 and an offset x of 120, position -1 lands at
        // 180.
        const engine::Vector3 end = CenterPosition + Offset * static_cast<float>(CurrentPosition);
        r->SetAnchoredPosition({end.x, end.y});
    }
}

// Pressing does nothing; the move is made on release.
void PuzzleGamePart::OnPointerDown(engine::PointerEventData&) {}

void PuzzleGamePart::OnPointerUp(engine::PointerEventData&)
{
    PuzzleMinigame::PuzzleGame* game = PuzzleGame.Get();
    // Once the picture is whole the win is under way: a second all-centre tap would win it twice.
    if (!game || game->Blocked || game->Closing())
        return;
    // The tapped part itself moves only if its own list names it.
    for (size_t i = 0; i < Influences.Length(); ++i)
    {
        const PuzzlePartInfluence& influence = Influences[i];
        if (PuzzleGamePart* part = influence.Part.Get())
        {
            // Positions stop at the ends and do not wrap: from 1, a direction of 1 stays at 1.
            part->CurrentPosition = std::clamp(part->CurrentPosition + influence.Direction, -1, 1);
            part->SetPosition(false);
        }
    }
    game->Blocked = true;
    game->OnPartsSwitched();
}

engine::Routine PuzzleGamePart::Move()
{
    engine::RectTransform* r = Rect();
    if (!r)
        co_return;
    const engine::Vector2 start = r->anchoredPosition();
    const engine::Vector3 to = CenterPosition + Offset * static_cast<float>(CurrentPosition);
    const engine::Vector2 end{to.x, to.y};
    float progress = 0.0f;
    while (true)
    {
        // Two units per second make the slide last about half a second.
        progress += 2.0f * engine::Time::deltaTime();
        if (engine::RectTransform* now = Rect())
            now->SetAnchoredPosition(start + (end - start) * std::min(progress, 1.0f));
        // Waiting before the test means Blocked is cleared at least one frame after the slide
        // began, so never before OnPointerUp has raised it.
        co_await engine::NextFrame{};
        if (progress > 1.0f)
        {
            if (PuzzleMinigame::PuzzleGame* game = PuzzleGame.Get())
                game->Blocked = false;
            co_return;
        }
    }
}

} // namespace InteractableObjects::Location7::PuzzleMinigame
