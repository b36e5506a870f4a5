/*
 * Fills a bank's markers with sticks, strictly in list order. Update compares the stick in
 * _currentlyOn with the marker at _current: a fit seats it through StopDestruction and advances
 * the index, while a stick that has come to rest elsewhere is broken through FastDestroy. The last
 * marker switches on the finished bank and reports one half to the bridge. Start rebuilds the look
 * of a partly or fully filled bank from _current.
 */
#include "locations/location6/BridgePartsAdjuster.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "locations/location6/Bridge.h"
#include "locations/location6/BridgePart.h"
#include "locations/location6/Helpers.h"
#include "locations/location6/ShootingFlower.h"
#include "locations/location6/Stick.h"

namespace location6
{

ENGINE_DEFINE_CLASS(BridgePartsAdjuster, "InteractableObjects.Location6.BridgePartsAdjuster")
{
    builder.Field("PositionsToLook", &BridgePartsAdjuster::PositionsToLook).DontSave();
    builder.Field("ToEnable", &BridgePartsAdjuster::ToEnable).DontSave();
    builder.Field("EnableInTheEnd", &BridgePartsAdjuster::EnableInTheEnd).DontSave();
    builder.Field("ToActivate", &BridgePartsAdjuster::ToActivate).DontSave();
    builder.Field("Bridge", &BridgePartsAdjuster::Bridge).DontSave();
    builder.Field("RelatedDelta", &BridgePartsAdjuster::RelatedDelta).DontSave();
    builder.Field("soundHelper", &BridgePartsAdjuster::soundHelper).DontSave();
    builder.Private("_currentlyOn", &BridgePartsAdjuster::_currentlyOn).DontSave();
    builder.Private("_current", &BridgePartsAdjuster::_current);
}

namespace
{

engine::Vector2 XY(const engine::Handle<engine::Transform>& t)
{
    if (!t.Get())
        return {};
    const engine::Vector3 p = t->position();
    return {p.x, p.y};
}

void MarkerSprite(const Stick* s)
{
    if (auto* r = s ? s->GetGameObject()->GetComponent<engine::SpriteRenderer>() : nullptr)
        r->SetEnabled(true);
}

} // namespace

// _current is both the number of filled markers and the index of the next one, so with 3 markers
// the bank is full at 3. A bank without markers counts as full.
bool BridgePartsAdjuster::Full() const { return _current >= static_cast<int>(PositionsToLook.Items().size()); }

void BridgePartsAdjuster::ShowFilled(int i) const
{
    const auto objects = ToEnable.Items();
    // ToEnable runs parallel to the markers but may be shorter; a missing entry shows nothing.
    if (i >= 0 && i < static_cast<int>(objects.size()))
        SetActive(objects[static_cast<size_t>(i)].Get(), true);
}

void BridgePartsAdjuster::Finished() const
{
    for (const auto& o : EnableInTheEnd.Items())
        SetActive(o.Get(), true);
    for (const auto& c : ToActivate.Items())
        Enable(c.Get(), true);
}

void BridgePartsAdjuster::Start()
{
    const int markers = static_cast<int>(PositionsToLook.Items().size());
    // The marker count itself is valid and means full. With 4 markers, a value of 5 or -1 is reset
    // to 0, which also keeps the indexing in Update within bounds.
    if (_current < 0 || _current > markers)
    {
        engine::Log::Warning("BridgePartsAdjuster: " + GetGameObject()->Name() + " had " + std::to_string(_current) +
                             " filled markers of " + std::to_string(markers) + "; it starts empty");
        _current = 0;
    }
    if (!Full())
    {
        for (int i = 0; i < _current; ++i)
        {
            ShowFilled(i);
            MarkerSprite(PositionsToLook.Items()[static_cast<size_t>(i)].Get());
        }
        return;
    }
    // The bridge is not told here: it keeps its own Parts, and AddPart would count this bank
    // twice.
    Finished();
    for (const auto& s : PositionsToLook.Items())
        MarkerSprite(s.Get());
}

void BridgePartsAdjuster::Update()
{
    BridgePart* part = _currentlyOn.Get();
    if (!part || Full())
        return;
    const Stick* marker = PositionsToLook.Items()[static_cast<size_t>(_current)].Get();
    if (!marker)
        return;
    // Both ends must fit, so a stick in the right place but tilted wrongly is refused. With
    // RelatedDelta 0.5, ends off by 0.3 and 0.6 do not pass.
    const bool near = engine::Vector2::Distance(XY(part->Left), XY(marker->Left)) < RelatedDelta &&
                      engine::Vector2::Distance(XY(part->Right), XY(marker->Right)) < RelatedDelta;
    if (near && !part->Blocked)
    {
        Sound(soundHelper.Get(), "hit_place");
        // The seated stick stops colliding, so later sticks do not bump into it, and its position
        // is frozen until Seating removes the body.
        Enable(part->Collider.Get(), false);
        if (engine::Rigidbody2D* body = part->GetGameObject()->GetComponent<engine::Rigidbody2D>())
            body->SetConstraints(body->constraints() | engine::RigidbodyConstraints2D::FreezePosition);
        engine::Transform* main = marker->Main.Get() ? marker->Main.Get() : marker->GetTransform();
        part->StopDestruction(main->localEulerAngles().z, main->position());
        ShowFilled(_current);
        // Letting go of the stick keeps it from being tested against the next marker. The index
        // rises after ShowFilled, which still needs the old value.
        _currentlyOn = nullptr;
        ++_current;
        if (!Full())
            return;
        Finished();
        location6::Bridge* bridge = Bridge.Get();
        if (!bridge)
            return;
        bridge->AddPart();
        // AddPart has already raised Parts, so 2 means that this bank completed the pair.
        if (bridge->Parts == 2)
            if (ShootingFlower* f = bridge->Flower.Get())
                f->Completed();
        return;
    }
    // A speed of 0.1 or less counts as lying still. The call may repeat every frame, because
    // FastDestroy ignores sticks that are blocked or freshly dropped.
    const engine::Rigidbody2D* body = part->GetGameObject()->GetComponent<engine::Rigidbody2D>();
    if (body && body->velocity().Magnitude() <= 0.1f)
        part->FastDestroy();
}

} // namespace location6
