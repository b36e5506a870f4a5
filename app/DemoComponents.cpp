// Two small behaviours for the bundled demo scene, so a headless run shows the frame loop,
// designer-set fields and routines at work.

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace demo
{

// Turns its object at a steady rate.
class Spinner : public engine::Behaviour
{
    ENGINE_CLASS(Spinner, engine::Behaviour)

public:
    float DegreesPerSecond = 90.0f;

    void Update() override
    {
        engine::Transform* t = GetTransform();
        engine::Vector3 e = t->localEulerAngles();
        e.z += DegreesPerSecond * engine::Time::deltaTime();
        t->SetLocalEulerAngles(e);
    }
};

ENGINE_DEFINE_CLASS(Spinner, "Demo.Spinner")
{
    builder.Field("DegreesPerSecond", &Spinner::DegreesPerSecond);
}

// Shows and hides another object on a timer, with a routine.
class Blinker : public engine::Behaviour
{
    ENGINE_CLASS(Blinker, engine::Behaviour)

public:
    engine::Handle<engine::GameObject> Target;
    float Period = 1.0f;
    int Blinks = 0;

    void Start() override { StartRoutine("Blink", Blink()); }

private:
    engine::Routine Blink()
    {
        while (true)
        {
            co_await engine::WaitForSeconds(Period);
            if (engine::GameObject* t = Target.Get())
            {
                t->SetActive(!t->ActiveSelf());
                ++Blinks;
                engine::Log::Info(engine::Str("demo: '", t->Name(), "' is now ", t->ActiveSelf() ? "shown" : "hidden",
                                              " at ", engine::Time::time(), " s"));
            }
        }
    }
};

ENGINE_DEFINE_CLASS(Blinker, "Demo.Blinker")
{
    builder.Field("Target", &Blinker::Target);
    builder.Field("Period", &Blinker::Period);
    builder.Private("Blinks", &Blinker::Blinks).DontSave();
}

} // namespace demo
