/*
 * Registers a sound handle with reflection and polls one key per frame, discarding the result.
 */
#include "frontend/menus/TestTest.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/input/Input.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/ClassBuilder.h"

ENGINE_DEFINE_CLASS(TestTest, "TestTest")
{
    builder.Field("Sound", &TestTest::Sound);
}

void TestTest::Update()
{
    (void)engine::Input::GetKeyDown(engine::KeyCode::Space);
}
