#pragma once
// Switches the underlay (the shadow behind the letters) of a text's shared font material. The
// material is shared, so every text of that font shows the change.

namespace engine
{
class Text;
}

namespace TextUnderlay
{
inline constexpr const char* kKeyword = "UNDERLAY_ON";

void Set(engine::Text* text, bool on);
} // namespace TextUnderlay
