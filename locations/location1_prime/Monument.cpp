/*
 * Plays a push on the player's body and lets that animation time what happens to the monument. For
 * the girl nothing moves and Usable comes back when the push ends; otherwise the monument
 * vanishes, the colliders in CollidersToEnable are switched on and the bagpipes' animation starts.
 * Start reads the bagpipes' Started flag to tell which of the two states to restore.
 */
#include "locations/location1_prime/Monument.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "locations/location1_prime/Backpipes.h"
#include "locations/location1_prime/BodyWaits.h"
#include "locations/location1_prime/Calls.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(Monument, "Location1_.Monument")
{
    builder.Field("CollidersToEnable", &Monument::CollidersToEnable).DontSave();
    builder.Field("backpipesObject", &Monument::backpipesObject).DontSave();
    builder.Field("SoundHelper", &Monument::SoundHelper).DontSave();
    builder.Private("_backpipes", &Monument::_backpipes).DontSave();
}

void Monument::Start()
{
    InteractableObject::Start();
    if (engine::GameObject* o = backpipesObject.Get())
        _backpipes = o->GetComponent<Backpipes>();
    // Reset after a load that fell inside the girl's push; once the cube has thrown it over, it stays spent.
    Backpipes* pipes = _backpipes.Get();
    // Without a bagpipes object the monument counts as not yet thrown over and stays usable.
    if (!pipes || !pipes->Started)
    {
        Usable = true;
        return;
    }
    // Thrown over: gone from view and from the taps, as the cube left it.
    if (auto* c = GetComponent<engine::Collider2D>())
        c->SetEnabled(false);
    if (auto* r = GetComponent<engine::SpriteRenderer>())
        r->SetEnabled(false);
}

void Monument::OnMouseClick()
{
    Active = true;
    InteractableObject::OnMouseClick();
}

void Monument::OnUse()
{
    if (!Usable)
        return;
    // Cleared before the push, so that a second use during the animation returns at once.
    Usable = false;
    calls::Body("push", true);
    const bool cube = !calls::IsGirl();
    if (cube)
    {
        if (auto* c = GetComponent<engine::Collider2D>())
            c->SetEnabled(false);
        // The collider goes at once, but the sprite waits for the body's next animation event, so
        // the stone stays visible while the push begins.
        body::NextEvent(this, [](Monument& m) {
            if (auto* r = m.GetComponent<engine::SpriteRenderer>())
                r->SetEnabled(false);
        });
        calls::Sound(SoundHelper.Get(), "throw_cube");
    }
    else
        calls::Sound(SoundHelper.Get(), "push_girl");
    const std::string push = CharacterUtils::GetValueFromDictionary("push");
    // Another animation may complete first; returning false keeps waiting until the one named by
    // the dictionary ends. cube and push are captured by value because the lambda runs after OnUse
    // has returned.
    body::CompletionUntil(this, [cube, push](Monument& m, engine::TrackEntry* e) {
        if (e->AnimationName() != push)
            return false;
        if (cube)
        {
            m.EnableColliders();
            if (Backpipes* b = m._backpipes.Get())
                b->startAnimation();
        }
        else
            m.Usable = true;
        return true;
    });
}

void Monument::EnableColliders()
{
    for (const auto& c : CollidersToEnable)
        if (engine::Collider2D* collider = c.Get())
            collider->SetEnabled(true);
}

void Monument::Hide(bool enableColliders)
{
    if (enableColliders)
        EnableColliders();
    GetGameObject()->SetActive(false);
}

} // namespace Location1_
