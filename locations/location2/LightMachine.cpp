/*
 * Switches a scene between two light states and finally removes its darkness. FirstLightState is
 * the shared state: Press flips it, and ShowButtons, SwitchObjects and Fade then bring the
 * buttons, colliders, obstacles and the two darkness sprites into line with it. Flicker runs
 * beside this and animates both darkness materials until SetAllComplete stops it and starts
 * Complete. Start rebuilds the same picture from FirstLightState and _allComplete.
 */
#include "locations/location2/LightMachine.h"

#include <algorithm>

#include "core/input/InputController.h"
#include "core/movement/EdgeObstacle.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "locations/location2/Players.h"

namespace location2
{

ENGINE_DEFINE_CLASS(LightMachine, "InteractableObjects.Location2.LightMachine")
{
    using L = LightMachine;
    builder.Field("Darkness1", &L::Darkness1).DontSave();
    builder.Field("Darkness2", &L::Darkness2).DontSave();
    builder.Field("LightBulbMaterial", &L::LightBulbMaterial).DontSave();
    // This and _allComplete are the entries without DontSave; Start derives the rest of the
    // visible state from them.
    builder.Field("FirstLightState", &L::FirstLightState);
    builder.Field("FistStateActiveColliders", &L::FistStateActiveColliders).DontSave();
    builder.Field("SecondStateActiveColliders", &L::SecondStateActiveColliders).DontSave();
    builder.Field("FirstStateActiveObstacles", &L::FirstStateActiveObstacles).DontSave();
    builder.Field("SecondStateActiveObstacles", &L::SecondStateActiveObstacles).DontSave();
    builder.Field("BlinkMin", &L::BlinkMin).DontSave();
    builder.Field("BlinkMax", &L::BlinkMax).DontSave();
    builder.Field("BlinkMinTime", &L::BlinkMinTime).DontSave();
    builder.Field("BlinkMaxTime", &L::BlinkMaxTime).DontSave();
    builder.Field("BlinkTimeMinus", &L::BlinkTimeMinus).DontSave();
    builder.Field("UpButton", &L::UpButton).DontSave();
    builder.Field("DownButton", &L::DownButton).DontSave();
    builder.Field("White", &L::White).DontSave();
    builder.Field("SoundHelper", &L::SoundHelper).DontSave();
    builder.Private("_allComplete", &L::_allComplete);
}

namespace
{
template <class T>
void EnableAll(const engine::Array<engine::Handle<T>>& list, bool on)
{
    for (const auto& h : list)
        if (T* c = h.Get())
            c->SetEnabled(on);
}

void SetActive(engine::Component* c, bool on)
{
    if (c)
        c->GetGameObject()->SetActive(on);
}

engine::Color Alpha(float a) { return engine::Color::White().WithAlpha(a); }
} // namespace

// The two sprites are complementary: first = 0.25 gives Darkness1 an alpha of 0.25 and Darkness2
// 0.75, so one fades in as the other fades out.
void LightMachine::SetDarkAlpha(float first)
{
    if (_dark1)
        _dark1->SetColor("_Color", Alpha(first));
    if (_dark2)
        _dark2->SetColor("_Color", Alpha(1.0f - first));
}

void LightMachine::SetRemoveValue(float v)
{
    for (const auto& m : {_dark1, _dark2})
        if (m)
            m->SetFloat("_RemoveValue", v);
}

// Each state's lists get opposite values, so after this call one set of colliders and obstacles is
// on and the other off. It must run after each change of FirstLightState.
void LightMachine::SwitchObjects()
{
    EnableAll(FistStateActiveColliders, FirstLightState);
    EnableAll(SecondStateActiveColliders, !FirstLightState);
    EnableAll(FirstStateActiveObstacles, FirstLightState);
    EnableAll(SecondStateActiveObstacles, !FirstLightState);
}

void LightMachine::ShowButtons()
{
    if (engine::GameObject* up = UpButton.Get())
        up->SetActive(FirstLightState);
    if (engine::GameObject* down = DownButton.Get())
        down->SetActive(!FirstLightState);
}

void LightMachine::DisableBarriers()
{
    EnableAll(FirstStateActiveObstacles, false);
    EnableAll(SecondStateActiveObstacles, false);
}

void LightMachine::Start()
{
    InteractableObject::Start();
    SetActive(Darkness1.Get(), true);
    SetActive(Darkness2.Get(), true);
    if (LightBulbMaterial)
    {
        // Two separate instances, because SetDarkAlpha gives the sprites different alphas at the
        // same time.
        _dark1 = engine::Material::Instantiate(*LightBulbMaterial);
        _dark2 = engine::Material::Instantiate(*LightBulbMaterial);
    }
    if (engine::SpriteRenderer* d = Darkness1.Get(); d && _dark1)
        d->SetSharedMaterial(_dark1);
    if (engine::SpriteRenderer* d = Darkness2.Get(); d && _dark2)
        d->SetSharedMaterial(_dark2);
    SetDarkAlpha(FirstLightState ? 1.0f : 0.0f);
    SwitchObjects();
    // Only the first barrier of each list frightens the player into a block.
    engine::Handle<LightMachine> self(this);
    for (const auto* list : {&FirstStateActiveObstacles, &SecondStateActiveObstacles})
        if (list->Length() > 0)
            if (EdgeObstacle* first = (*list)[0].Get())
                first->DelayStartAction.Add([self] {
                    // The callback holds a handle and resolves it on each call, so it does nothing
                    // once the handle no longer yields a machine.
                    if (LightMachine* m = self.Get())
                        m->StartRoutine("Fright", m->Fright());
                });
    ShowButtons();
    // Has to follow SwitchObjects, which turns one obstacle list back on; DisableBarriers then
    // switches both lists off.
    if (_allComplete)
    {
        SetOwnCollider(GetGameObject(), false);
        SetActive(Darkness1.Get(), false);
        SetActive(Darkness2.Get(), false);
        DisableBarriers();
    }
}

// Holds the global input block for kFrightBlock seconds. The controller is fetched again after the
// wait and not kept across it.
engine::Routine LightMachine::Fright()
{
    if (InputController* input = InputController::Instance())
        input->GlobalBlocked = true;
    co_await engine::WaitForSeconds(kFrightBlock);
    if (InputController* input = InputController::Instance())
        input->GlobalBlocked = false;
}

// Starts the flicker on each enabling, since the loop in Flicker ends once it finds the object
// inactive.
void LightMachine::OnEnable()
{
    if (!_allComplete)
        StartRoutine("Flicker", Flicker());
}

engine::Routine LightMachine::Flicker()
{
    while (GetGameObject()->ActiveInHierarchy())
    {
        co_await engine::WaitForSeconds(engine::Random::Range(BlinkMinTime, BlinkMaxTime));
        co_await Burst();
    }
}

engine::Routine LightMachine::Burst()
{
    const int k = engine::Random::Range(BlinkMin, BlinkMax);
    PlayClip(SoundHelper.Get(), "light_blink");
    for (int i = 0; i < k; ++i)
    {
        for (float t = 0.0f; t < 0.1f;)
        {
            co_await engine::WaitForEndOfFrame();
            t += engine::Time::deltaTime();
            SetRemoveValue(std::clamp(t / 0.2f, 0.0f, 1.0f));
        }
        for (float t = 0.0f; t < 0.1f;)
        {
            co_await engine::WaitForEndOfFrame();
            t += engine::Time::deltaTime();
            // At t = 0.02 this gives 0.3 and at t = 0.05 it reaches 0; the clamp holds it at 0 for
            // the rest of the 0.1 s.
            SetRemoveValue(std::clamp(0.5f - t / 0.1f, 0.0f, 1.0f));
        }
        co_await engine::WaitForSeconds(engine::Random::Range(0.05f, 0.2f));
    }
}

void LightMachine::OnUse()
{
    InteractableObject::OnUse();
    StartRoutine("Press", Press());
}

engine::Routine LightMachine::Press()
{
    // Both values are read before the wait, so the message, the sound and the delay all describe
    // the same press.
    const bool cube = PlayerIsCube();
    const bool up = FirstLightState;
    BroadcastToPlayer(up ? "button_up" : "button_down");
    PlayClip(SoundHelper.Get(), std::string(up ? "button_up" : "button_down") + (cube ? "_cube" : "_girl"));
    // The delay depends on character and direction: the cube takes 0.466 s up and 0.633 s down,
    // otherwise it is 1.133 s up and 0.866 s down. The light changes after it.
    co_await engine::WaitForSeconds(cube ? (up ? 0.466 : 0.633) : (up ? 1.133 : 0.866));
    // Flipped before the calls below, because ShowButtons, Fade and SwitchObjects all read the new
    // value.
    FirstLightState = !FirstLightState;
    ShowButtons();
    StartRoutine("Fade", Fade());
    SwitchObjects();
}

engine::Routine LightMachine::Fade()
{
    // Read once, so the direction holds for the whole fade. Towards the first state, t = 0.03
    // gives k = 0.3 and alphas of 0.3 and 0.7; the other way they are swapped.
    const bool toFirst = FirstLightState;
    for (float t = 0.0f; t < 0.1f;)
    {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        const float k = std::clamp(t / 0.1f, 0.0f, 1.0f);
        SetDarkAlpha(toFirst ? k : 1.0f - k);
    }
}

// The ending runs just on the change from false to true. A repeated true does nothing more, and
// false clears the flag without bringing the darkness back.
void LightMachine::SetAllComplete(bool complete)
{
    if (complete && !_allComplete)
    {
        SetOwnCollider(GetGameObject(), false);
        StopRoutine("Flicker");
        StopRoutine("Fade");
        StartRoutine("Complete", Complete());
    }
    // Assigned last, since the test above needs the old value.
    _allComplete = complete;
}

engine::Routine LightMachine::Complete()
{
    constexpr float kFlash = 1.333f;
    for (float t = 0.0f; t < kFlash;)
    {
        co_await engine::WaitForEndOfFrame();
        t += engine::Time::deltaTime();
        // Alpha equals the seconds passed, so the white is full after 1 s and holds for the
        // remaining 0.333 s.
        if (engine::SpriteRenderer* w = White.Get())
            w->SetColor(Alpha(std::min(t, 1.0f)));
    }
    // Hidden while the white sprite is at full alpha, so the change happens behind the flash.
    SetActive(Darkness1.Get(), false);
    SetActive(Darkness2.Get(), false);
    co_await engine::WaitForSeconds(0.5);
    for (float t = 0.0f; t < kFlash;)
    {
        co_await engine::WaitForEndOfFrame();
        t += engine::Time::deltaTime();
        if (engine::SpriteRenderer* w = White.Get())
            w->SetColor(Alpha(std::max(1.0f - t, 0.0f)));
    }
    // Comes about 3.17 s after the start (1.333 + 0.5 + 1.333), so the barriers outlast the flash.
    DisableBarriers();
}

} // namespace location2
