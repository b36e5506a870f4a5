#pragma once
// The cutscene scenes' camera framing: the visible part is always cut from a 16:9 picture 14 units
// high, so a screen wider than 16:9 sees less height and a narrower one sees the full height.

namespace engine
{
class Camera;
}

namespace CutsceneFraming
{
float OrthographicSize(float aspect);
void Apply(engine::Camera* camera);
} // namespace CutsceneFraming
