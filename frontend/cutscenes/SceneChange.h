#pragma once
// The cutscene scenes' way out: darken the screen with the scene's fader and, once it is black,
// change the scene through the loader. Without a fader the change happens at once.

#include <string>

namespace SceneChange
{
void Load(const std::string& scene, bool fromBundle);
void FadeThenLoad(const std::string& scene, bool fromBundle);
} // namespace SceneChange
