/*
 * Moves a pirate from the shore to his seat in the ship, either live or as restored state.
 * BoardShip swaps the figures and waits for "boat_in" to complete before reporting to the ship and
 * starting the rest loop; RestAboard goes straight to that loop and reports nothing.
 */
#include "locations/location4/PirateLanding.h"

#include <memory>

#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "locations/location4/Ship.h"
#include "locations/location4/Skeletons.h"

namespace location4
{

void SetCollider(engine::GameObject* pirate, bool on)
{
    if (!pirate)
        return;
    if (auto* c = pirate->GetComponent<engine::Collider2D>())
        c->SetEnabled(on);
}

void BoardShip(engine::GameObject* pirate, engine::SkeletonComponent* figure, engine::SkeletonComponent* shipFigure,
               Ship* ship, bool restWithoutMix)
{
    if (figure)
        figure->GetGameObject()->SetActive(false);
    SetCollider(pirate, false);
    if (!shipFigure)
        return;
    shipFigure->GetGameObject()->SetActive(true);
    shipFigure->TimeScale = 1.0f;
    if (!shipFigure->GetAnimationState())
        return;
    // The listener must remove itself, but its id exists only once Add has returned; the shared
    // box lets the stored lambda read the id written afterwards.
    auto token = std::make_shared<uint64_t>(0);
    *token = shipFigure->GetAnimationState()->OnComplete.Add(
        [token, restWithoutMix, ship = engine::Handle<Ship>(ship),
         seat = engine::Handle<engine::SkeletonComponent>(shipFigure)](engine::TrackEntry* e) {
            if (e->AnimationName() != "boat_in")
                return;
            if (Ship* s = ship.Get())
                s->OnDroppedInShip();
            if (engine::SkeletonComponent* f = seat.Get())
            {
                if (engine::TrackEntry* idle = Play(f, "boat_idle", true); idle && restWithoutMix)
                    idle->SetMixDuration(0.0f);
                // Dropping the listener here keeps one boarding from being reported twice should
                // "boat_in" complete again.
                f->GetAnimationState()->OnComplete.Remove(*token);
            }
        });
}

void RestAboard(engine::GameObject* pirate, engine::SkeletonComponent* figure, engine::SkeletonComponent* shipFigure,
                bool activateFigure)
{
    SetCollider(pirate, false);
    if (figure)
        figure->GetGameObject()->SetActive(false);
    if (!shipFigure)
        return;
    if (activateFigure)
        shipFigure->GetGameObject()->SetActive(true);
    else
        shipFigure->TimeScale = 1.0f;
    // Zero mix shows the resting pose at once, with no blend from the clip held before.
    if (engine::TrackEntry* e = Play(shipFigure, "boat_idle", true))
        e->SetMixDuration(0.0f);
}

} // namespace location4
