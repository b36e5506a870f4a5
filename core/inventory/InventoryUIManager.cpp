/*
 * Runs the inventory panel: opens and closes it, makes slots for new items and draws attention to
 * the inventory button when something arrives. Player code reaches it through hooks installed
 * during static initialisation. Opening the panel and dragging slots stamp a last-action time that
 * Update compares with a timeout. A timed close only starts the closing animation, whereas
 * SetUIInventoryInactive switches the object off and clears UIInventoryActive; camera movement
 * takes that second route unless DisableAutoClose is set.
 */
#include "core/inventory/InventoryUIManager.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/inventory/InventoryObjectUI.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/interface/InterfaceElement.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/Instance.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Animator.h"
#include "engine/scene/SceneManager.h"
#include "engine/skeleton/SkeletonGraphic.h"

ENGINE_DEFINE_CLASS(InventoryUIManager, "InventoryUIManager")
{
    builder.Field("UIInventoryActive", &InventoryUIManager::UIInventoryActive);
    builder.Field("TimeTillCloseWithoutAction", &InventoryUIManager::TimeTillCloseWithoutAction);
    builder.Field("_timeSinceLastAction", &InventoryUIManager::_timeSinceLastAction);
    builder.Field("GridLayoutTransform", &InventoryUIManager::GridLayoutTransform);
    builder.Field("UIRepresentationPrefab", &InventoryUIManager::UIRepresentationPrefab);
    builder.Field("InventoryButton", &InventoryUIManager::InventoryButton);
    builder.Field("InventoryAnimator", &InventoryUIManager::InventoryAnimator);
    builder.Field("SkeletonGraphic", &InventoryUIManager::SkeletonGraphic);
    builder.Field("InventoryKeysToSprites", &InventoryUIManager::InventoryKeysToSprites);
    builder.Field("SoundHelper", &InventoryUIManager::SoundHelper);
    builder.Field("DisableAutoClose", &InventoryUIManager::DisableAutoClose);
}

namespace
{
engine::Handle<InventoryUIManager>& Cached()
{
    // A function-local static is built on first use, so the order of static initialisation between
    // source files does not matter.
    static engine::Handle<InventoryUIManager> cached;
    return cached;
}
} // namespace

InventoryUIManager::HudLink& InventoryUIManager::Hud()
{
    static HudLink link;
    return link;
}

// Tries the HUD's link, then the cached handle, and searches the scenes only when neither gives a
// living panel. A failed search caches null, so the next call searches again.
InventoryUIManager* InventoryUIManager::Instance()
{
    // The HUD's reference reaches the panel even while its object is inactive.
    if (InventoryUIManager* p = Hud().Panel.Get(); p && !p->IsDestroyPending())
        return p;
    if (InventoryUIManager* p = Cached().Get(); p && !p->IsDestroyPending())
        return p;
    Cached() = engine::FindObjectOfType<InventoryUIManager>(false);
    return Cached().Get();
}

namespace
{
// The player asks the panel through these hooks; they are in place before any scene loads, so a
// panel whose object starts inactive still gets its items.
const bool hooksInstalled = [] {
    PlayerCharacter::InventoryPanelOpen() = [] {
        // The panel is looked up on each call rather than captured, so the hooks outlive any
        // single panel. No panel counts as closed.
        InventoryUIManager* p = InventoryUIManager::Instance();
        return p && p->UIInventoryActive;
    };
    PlayerCharacter::PressInventoryButton() = [] {
        if (InventoryUIManager* p = InventoryUIManager::Instance())
            p->OnInventoryButton();
    };
    PlayerCharacter::Inventory::ShowInPanel() = [](InventoryObjectRef obj, bool ignoreinv) {
        if (InventoryUIManager* p = InventoryUIManager::Instance())
            p->AddToUI(std::move(obj), ignoreinv);
        else
            engine::Log::Warning("Inventory: no inventory panel in the open scenes; the item has no slot");
    };
    return true;
}();
} // namespace

void InventoryUIManager::OnDestroy()
{
    // Only the cached panel may clear the handle; otherwise an old panel going away would drop the
    // entry of a newer one.
    if (Cached().Get() == this)
        Cached().Reset();
}

void InventoryUIManager::Play(const std::string& sound)
{
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent(sound);
}

void InventoryUIManager::PlayState(const std::string& state)
{
    if (engine::Animator* a = InventoryAnimator.Get())
        a->Play(state);
}

// Gives false while the skeleton is not there yet. The slots are reset after the change so that
// they show the new skin's setup attachments instead of what was attached before.
bool InventoryUIManager::SetSkin(const std::string& skin)
{
    engine::SkeletonGraphic* g = SkeletonGraphic.Get();
    engine::Skeleton* s = g ? g->GetSkeleton() : nullptr;
    if (!s)
        return false;
    s->SetSkin(skin);
    s->SetSlotsToSetupPose();
    return true;
}

void InventoryUIManager::RegUse() { _timeSinceLastAction = engine::Time::time(); }

void InventoryUIManager::OnInventoryButton()
{
    Play("click");
    if (UIInventoryActive)
    {
        PlayerCharacter* player = PlayerCharacter::Instance();
        auto* inv = player && player->PlayerInventory ? &player->PlayerInventory->InventoryObjects : nullptr;
        // Entry 0 can speak for the whole array, because InventoryObject::Destroy closes the gaps.
        // A panel with items closes through its animation, an empty one is switched off at once.
        if (inv && inv->Length() > 0 && (*inv)[0])
        {
            // Stays open until the closing animation ends and the HUD reports it.
            Play("close");
            PlayState("Close");
            SetSkin("Closed");
        }
        else
        {
            Play("close");
            SetUIInventoryInactive();
        }
        return;
    }
    Play("open");
    // The object is activated before its opening animation is requested.
    SetUIInventoryActive();
    PlayState("Open");
    SetSkin("Opened");
}

void InventoryUIManager::SetUIInventoryActive()
{
    GetGameObject()->SetActive(true);
    UIInventoryActive = true;
    SetSkin("Opened");
    RegUse();
}

void InventoryUIManager::SetUIInventoryInactive()
{
    engine::SkeletonGraphic* g = SkeletonGraphic.Get();
    // When the object is already off or the skeleton is not ready, nothing changes,
    // UIInventoryActive included.
    if (!GetGameObject()->ActiveSelf() || !g || !g->GetSkeleton())
        return;
    SetSkin("Closed");
    GetGameObject()->SetActive(false);
    UIInventoryActive = false;
}

// Takes the camera position afresh whenever the panel is enabled, so movement made while it was
// closed does not close it again. The input controller's camera is preferred over the main one.
void InventoryUIManager::OnEnable()
{
    InputController* input = InputController::Instance();
    engine::Camera* cam = input ? input->Camera.Get() : nullptr;
    if (!cam)
        cam = engine::Camera::main();
    _cameraTrans = cam ? cam->GetTransform() : nullptr;
    if (engine::Transform* t = _cameraTrans.Get())
        _lastCamPos = t->position();
}

void InventoryUIManager::Update()
{
    engine::SkeletonGraphic* g = SkeletonGraphic.Get();
    if (!g || !g->GetSkeleton())
        return;
    // With a limit of 5 and the last action at 12, closing starts once the time passes 17.
    if (UIInventoryActive && engine::Time::time() - _timeSinceLastAction > TimeTillCloseWithoutAction)
    {
        PlayState("Close");
        SetSkin("Closed");
    }
    if (engine::Transform* cam = _cameraTrans.Get())
    {
        engine::Vector3 now = cam->position();
        // There is no tolerance: the smallest change of position counts as movement.
        if (now != _lastCamPos && !DisableAutoClose)
        {
            SetUIInventoryInactive();
            _lastCamPos = now;
        }
    }
}

// Slot and button are handled independently: a slot that cannot be made is only logged, and the
// button still reacts. With ignoreinv the button part is skipped.
void InventoryUIManager::AddToUI(InventoryObjectRef obj, bool ignoreinv)
{
    if (!obj)
        return;
    engine::GameObject* slot = engine::SceneManager::Get().Instantiate(UIRepresentationPrefab, GridLayoutTransform.Get());
    if (!slot)
    {
        engine::Log::Warning("InventoryUIManager: the slot template \"" + UIRepresentationPrefab + "\" could not be made; \"" +
                             obj->Key + "\" has no slot");
    }
    else
    {
        slot->GetTransform()->SetAsLastSibling();
        obj->UIRepresentation = slot;
        // The link must be in place before the slot's Start, which takes its picture from
        // ConnectedTo. The item's UIRepresentation is the way back, used by Destroy to remove the
        // slot.
        if (InventoryObjectUI* ui = slot->GetComponent<InventoryObjectUI>())
            ui->ConnectedTo = obj;
        else
            engine::Log::Warning("InventoryUIManager: the slot template \"" + UIRepresentationPrefab + "\" has no InventoryObjectUI");
    }
    if (ignoreinv)
        return;
    engine::Transform* button = InventoryButton.Get();
    if (!button)
        return;
    if (button->GetGameObject()->ActiveInHierarchy())
    {
        // One bounce at a time: an item arriving during a bounce gets its slot, but a second
        // routine would fight the first over the scale.
        if (_bouncing)
            return;
        engine::GameObject* o = button->GetGameObject();
        // The bounce runs on the button itself (its first behaviour or interface element), so it
        // goes on while the panel is closed.
        engine::Component* runner = this;
        for (size_t i = 0; i < o->ComponentCount(); ++i)
            if (engine::Component* c = o->ComponentAt(i); c->IsBehaviour() || dynamic_cast<engine::InterfaceElement*>(c))
            {
                runner = c;
                break;
            }
        _bouncing = true;
        runner->StartRoutine(Bounce());
        return;
    }
    // A hidden button is revealed with its own animation and sound instead of the scaling routine.
    if (Hud().InventoryButtonShown)
        Hud().InventoryButtonShown();
    button->GetGameObject()->SetActive(true);
    PlayState("Bounce");
    Play("appear");
}

engine::Routine InventoryUIManager::Bounce()
{
    // Runs on the button's object; this manager may be gone before the bounce ends.
    engine::Handle<InventoryUIManager> self = this;
    engine::Handle<engine::Transform> button = InventoryButton;
    float s = button ? button->localScale().x : 1.0f;
    // The scale grows by the frame time itself, so going from 1.0 to 1.2 takes about 0.2 seconds,
    // and the way back as long. The button is checked on each pass because it may be destroyed
    // between frames.
    while (s < 1.2f && button)
    {
        s += engine::Time::deltaTime();
        button->SetLocalScale({s, s, s});
        co_await engine::WaitForEndOfFrame();
    }
    while (s > 1.0f && button)
    {
        s -= engine::Time::deltaTime();
        button->SetLocalScale({s, s, s});
        co_await engine::WaitForEndOfFrame();
    }
    // The last step can undershoot, for example 1.004 - 0.016 = 0.988, so the scale is set to
    // exactly 1.
    if (button)
        button->SetLocalScale({1, 1, 1});
    // Without this reset AddToUI would skip later bounces.
    if (InventoryUIManager* m = self.Get())
        m->_bouncing = false;
}

std::shared_ptr<engine::Sprite> InventoryUIManager::SpriteForKey(const std::string& key) const
{
    // An unknown key yields an empty pointer, leaving the slot without a picture.
    const auto* sprite = InventoryKeysToSprites.dictionary().Find(key);
    return sprite ? *sprite : nullptr;
}
