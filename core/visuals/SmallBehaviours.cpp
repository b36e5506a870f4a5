// Small one-effect components designers attach to scene objects.

#include <cmath>

#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/visuals/DestroyInTime.h"
#include "core/visuals/Destroyer.h"
#include "core/visuals/FakeClicker.h"
#include "core/visuals/LightEffectMaterialControl.h"
#include "core/visuals/SizeAdd.h"
#include "core/visuals/SlowFollower.h"
#include "core/visuals/ToDefaultPointer.h"
#include "core/visuals/TubesHolder.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/interface/RectTransform.h"
#include "engine/math/Mathf.h"
#include "engine/object/Instance.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

ENGINE_DEFINE_CLASS(LightEffectMaterialControl, "LightEffectMaterialControl")
{
    builder.Field("MeshRenderer", &LightEffectMaterialControl::MeshRenderer);
    builder.Field("IntensityMin", &LightEffectMaterialControl::IntensityMin);
    builder.Field("IntensityMax", &LightEffectMaterialControl::IntensityMax);
    builder.Field("IntensityChangeSpeed", &LightEffectMaterialControl::IntensityChangeSpeed);
    builder.Field("FresnelMin", &LightEffectMaterialControl::FresnelMin);
    builder.Field("FresnelMax", &LightEffectMaterialControl::FresnelMax);
    builder.Field("FresnelChangeSpeed", &LightEffectMaterialControl::FresnelChangeSpeed);
}

void LightEffectMaterialControl::Start() { GetGameObject()->SetActive(false); }

void LightEffectMaterialControl::Update()
{
    engine::MeshRenderer* renderer = MeshRenderer.Get();
    if (!renderer)
        return;
    float now = engine::Time::time();
    // Maps the sine from -1..1 to the 0..1 that Lerp takes: a sine of 0 gives 0.5, so bounds of 2
    // and 6 yield 4. The phase comes from the shared clock, not from the moment the object was
    // shown, so lights of equal speed pulse in step.
    float a = (std::sin(now * IntensityChangeSpeed) + 1.0f) * 0.5f;
    float b = (std::sin(now * FresnelChangeSpeed) + 1.0f) * 0.5f;
    auto material = renderer->material();
    if (!material)
        return;
    material->SetFloat("_Fade", engine::Mathf::Lerp(IntensityMin, IntensityMax, a));
    material->SetFloat("_Fresnel", engine::Mathf::Lerp(FresnelMin, FresnelMax, b));
}

ENGINE_DEFINE_CLASS(DestroyInTime, "DestroyInTime") { builder.Field("T", &DestroyInTime::T); }

void DestroyInTime::Start() { StartRoutine(DestroyLater()); }

engine::Routine DestroyInTime::DestroyLater()
{
    // T is read once, when the wait begins; afterwards the whole object goes, not just this
    // component.
    co_await engine::WaitForSeconds(T);
    engine::Engine::Destroy(GetGameObject());
}

ENGINE_DEFINE_CLASS(Destroyer, "Destroyer") {}

Destroyer* Destroyer::Instance() { return engine::Instance<Destroyer>::Peek(); }

void Destroyer::Start()
{
    // Only an instance for which Register returns true is kept across scene loads.
    if (engine::Instance<Destroyer>::Register(this))
        GetGameObject()->DontDestroyOnLoad();
}

ENGINE_DEFINE_CLASS(FakeClicker, "FakeClicker") {}

void FakeClicker::OnMouseClick()
{
    PlayerCharacter* player = PlayerCharacter::Instance();
    // Without a player, or in any state but idle, the click is ignored.
    if (player && player->CurrentStateID() == StateID::PlayerIdle)
        player->AnimationCall.Invoke("too_far", true, 0.0f);
}

ENGINE_DEFINE_CLASS(SizeAdd, "SizeAdd")
{
    builder.Field("Speed", &SizeAdd::Speed);
    builder.Private("_size", &SizeAdd::_size);
    builder.Private("_t", &SizeAdd::_t);
    builder.Private("_sp", &SizeAdd::_sp);
}

void SizeAdd::Update()
{
    float dt = engine::Time::deltaTime();
    // The age advances first, so the first frame already adds some size. With Speed 4 and frames
    // of 0.5, the first gives _t 0.5, _sp 1 and _size 0.5, the second _t 1, _sp 4 and _size 2.5.
    // Over small frames the size approaches Speed * _t^3 / 3, so Speed 1 reaches the limit after
    // about 4.7 seconds.
    _t += dt;
    _sp = _t * _t * Speed;
    _size += dt * _sp;
    GetTransform()->SetLocalScale({_size, _size, 1.0f});
    // A size of exactly kMaxSize stays. With a Speed of zero or less the limit is never passed and
    // the object remains.
    if (_size > kMaxSize)
        engine::Engine::Destroy(GetGameObject());
}

ENGINE_DEFINE_CLASS(SlowFollower, "SlowFollower")
{
    builder.Field("Transform", &SlowFollower::Transform);
    builder.Field("Target", &SlowFollower::Target);
    builder.Field("Speed", &SlowFollower::Speed);
}

void SlowFollower::Update()
{
    engine::RectTransform* follower = Transform.Get();
    engine::RectTransform* target = Target.Get();
    if (!follower || !target)
        return;
    // Moves the element named by the Transform field, which need not be on this object. The step
    // is a fraction of the remaining gap: a frame of 0.02 at Speed 5 covers a tenth, so a gap of
    // 100 shrinks to 90, then 81. The default Speed of 0 leaves it in place.
    engine::Transform* t = follower->GetTransform();
    t->SetPosition(engine::Vector3::Lerp(t->position(), target->GetTransform()->position(),
                                         engine::Time::deltaTime() * Speed));
}

ENGINE_DEFINE_CLASS(ToDefaultPointer, "ToDefaultPointer")
{
    builder.Field("ToTurnOffOnClick", &ToDefaultPointer::ToTurnOffOnClick);
}

void ToDefaultPointer::OnPointerDown(engine::PointerEventData&)
{
    if (engine::GameObject* o = ToTurnOffOnClick.Get())
        o->SetActive(false);
}

ENGINE_DEFINE_CLASS(TubesHolder, "TubesHolder")
{
    builder.Field("Tubes", &TubesHolder::Tubes);
    builder.Private("_camera", &TubesHolder::_camera);
}

void TubesHolder::Start()
{
    // Must precede CheckAspect, which does nothing without a camera. The camera is looked up only
    // here, so a later change of main camera is not followed.
    _camera = engine::Camera::main();
    CheckAspect();
    if (InputController* input = InputController::Instance())
    {
        // The callback holds a handle instead of this, so a call that comes after the component is
        // gone finds null and does nothing.
        engine::Handle<TubesHolder> self(this);
        // Remembered so that OnDestroy removes the token from the event that issued it, whatever
        // Instance() returns by then; it stays empty when nothing was subscribed.
        _aspectSource = input;
        _aspectToken = input->OnAspectRatioChange.Add([self] {
            if (TubesHolder* t = self.Get())
                t->CheckAspect();
        });
    }
}

void TubesHolder::OnDestroy()
{
    if (InputController* input = _aspectSource.Get())
        input->OnAspectRatioChange.Remove(_aspectToken);
}

void TubesHolder::CheckAspect()
{
    engine::Camera* cam = _camera.Get();
    engine::GameObject* tubes = Tubes.Get();
    // 1920 x 1080 is about 1.778 and hides the tubes, while 2560 x 1080 is about 2.37 and shows
    // them. If the camera or the group is missing, the current state is left alone.
    if (cam && tubes)
        tubes->SetActive(cam->aspect() > kMinAspect);
}
