#pragma once
// The pirates' short talks: a speech bubble made the player's current one, with a one-shot
// continuation when it ends (or is skipped).

#include <functional>

#include "engine/math/Vector3.h"

class SpeechBubble;
namespace engine
{
class Transform;
}

namespace location4
{

// Shows `bubble` as the player's bubble and puts the player into talking; `onEnd` runs once when
// the bubble ends. With `under`, the bubble is first hung there at `localPosition`.
void TalkWith(SpeechBubble* bubble, std::function<void()> onEnd, engine::Transform* under = nullptr,
              engine::Vector3 localPosition = {});

} // namespace location4
