/*
 * Registers PointerProbe's four fields by name for script conditions and notes the world position
 * of the pointer at each mouse drag.
 */
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "tests/app/PlaythroughFixture.h"

namespace playthrough_test
{

ENGINE_DEFINE_CLASS(PointerProbe, "PlaythroughTests.PointerProbe")
{
    builder.Field("Downs", &PointerProbe::Downs);
    builder.Field("Flags", &PointerProbe::Flags);
    builder.Field("Grid", &PointerProbe::Grid);
    builder.Field("Target", &PointerProbe::Target);
}

void PointerProbe::OnMouseDrag()
{
    events.push_back("drag");
    // Without a main camera the drag is still recorded, but lastDrag keeps its earlier value.
    if (engine::Camera* camera = engine::Camera::main())
        lastDrag = camera->ScreenToWorldPoint(engine::Input::mousePosition()).XY();
}

} // namespace playthrough_test
