/*
 * Reuses the base passage's fade and move, but takes the vertical scale from Sign.
 */
#include "locations/location2/ToWindow4.h"

#include <cmath>

#include "core/character/PlayerCharacter.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace location2
{

ENGINE_DEFINE_CLASS(ToWindow4, "InteractableObjects.Location2.ToWindow4")
{
    builder.Field("Sign", &ToWindow4::Sign);
}

engine::Vector3 ToWindow4::ScaleAfter(engine::Vector3 before, float sign)
{
    // With before.x = -0.55 and sign = -1 the result is (-0.55, -0.55, 1): facing and size stay,
    // and the figure hangs upside down.
    return {before.x, sign * std::fabs(before.x), 1.0f};
}

// The player's state is left to the use walk's own end.
void ToWindow4::OnUse() { StartFade(); }

void ToWindow4::OnFadedIn()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    Move(ScaleAfter(p ? p->GetTransform()->localScale() : engine::Vector3::One(), Sign));
}

} // namespace location2
