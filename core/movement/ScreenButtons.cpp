// Screen-change buttons and screen decoration.

#include "core/input/PointerHits.h"
#include "core/movement/ToWindowButton.h"
#include "core/movement/WindowLIghtFakeFromSprites.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/interface/PointerEventData.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_DEFINE_CLASS(ToWindowButton, "ToWindowButton") { builder.Field("OnClick", &ToWindowButton::OnClick); }

ENGINE_DEFINE_CLASS(WindowLIghtFakeFromSprites, "WindowLIghtFakeFromSprites")
{
    builder.Field("Renderer", &WindowLIghtFakeFromSprites::Renderer);
    builder.Field("BaseMaterial", &WindowLIghtFakeFromSprites::BaseMaterial);
    builder.Protected("_material", &WindowLIghtFakeFromSprites::_material);
    builder.Field("ChangeSpeed", &WindowLIghtFakeFromSprites::ChangeSpeed);
    builder.Field("ChangeCurve", &WindowLIghtFakeFromSprites::ChangeCurve);
    builder.Field("StartT", &WindowLIghtFakeFromSprites::StartT);
}

void ToWindowButton::OnPointerClick(engine::PointerEventData& e)
{
    engine::Vector2 point = e.position;
    if (engine::Camera* cam = engine::Camera::main())
    {
        // The hit test is given a world point, so the pointer's screen position is converted
        // first; without a main camera the raw position is used.
        engine::Vector3 w = cam->ScreenToWorldPoint({e.position.x, e.position.y, 0.0f});
        point = {w.x, w.y};
    }
    // A clickable object under the pointer takes precedence, and the button then stays silent.
    if (!PointerHits::HitAt(point, PointerHits::LayerMask("Clickable")))
        OnClick.Invoke();
}

// The object is switched off at start, so the light stays hidden until other code activates it.
void WindowLIghtFakeFromSprites::Start() { GetGameObject()->SetActive(false); }

void WindowLIghtFakeFromSprites::Update()
{
    // StartT is the phase of a repeating fade. Subtracting 1 instead of setting 0 keeps the
    // overshoot, so 0.98 plus 0.05 continues at 0.03 without a hitch. The curve drives the alpha
    // alone; the colour stays white.
    StartT += engine::Time::deltaTime() * ChangeSpeed;
    if (StartT > 1.0f)
        StartT -= 1.0f;
    if (_material)
        _material->SetColor("_Color", engine::Color{1.0f, 1.0f, 1.0f, ChangeCurve.Evaluate(StartT)});
}
