/*
 * Runs the opening cutscene on a fixed timer: Start launches one routine that waits and then
 * requests the first location, while Update keeps the camera framed.
 */
#include "frontend/cutscenes/Cutscene0.h"

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/routine/Routine.h"
#include "frontend/cutscenes/CutsceneFraming.h"
#include "frontend/cutscenes/SceneChange.h"

ENGINE_DEFINE_CLASS(Cutscene0, "Cutscene0")
{
    builder.Field("Camera", &Cutscene0::Camera);
}

namespace
{
constexpr float kCutsceneLength = 38.0f;
const char* const kFirstLocation = "Location_1";
} // namespace

void Cutscene0::Start() { StartRoutine(Ending()); }

// Applied every frame, so a change of the screen's aspect is picked up during the cutscene.
void Cutscene0::Update() { CutsceneFraming::Apply(Camera.Get()); }

engine::Routine Cutscene0::Ending()
{
    engine::Cursor::SetVisible(false);
    co_await engine::WaitForSeconds(kCutsceneLength);
    SceneChange::FadeThenLoad(kFirstLocation, true);
}
