/*
 * Keeps one of three pages open at a time and brings news and new creatures to the player.
 * OnJournal, OnCollection and OnMinigame switch the page objects themselves and leave the tab
 * pictures to ShowTab. NewMessage changes the skin of the button's skeleton, and the
 * WaitForNotNotificated routine changes it back once the player has looked; for a hidden button,
 * OnEnable starts that routine later. AddToCollection hands a creature to the book and reacts only
 * when the book accepts it. Other code gets the controller through Instance, which caches what it
 * finds.
 */
#include "frontend/hud/HintWindowController.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/character/PlayerServices.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/interface/RectTransform.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Instance.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/widgets/Image.h"
#include "frontend/hud/Collection.h"
#include "frontend/hud/KeyMiniGame.h"

ENGINE_DEFINE_CLASS(HintWindowController, "HintWindowController")
{
    builder.Field("HintButtonTransform", &HintWindowController::HintButtonTransform);
    builder.Field("Journal", &HintWindowController::Journal);
    builder.Field("CollectionP", &HintWindowController::CollectionP);
    builder.Field("Minigame", &HintWindowController::Minigame);
    builder.Field("WholeWindow", &HintWindowController::WholeWindow);
    builder.Field("KeyMinigame", &HintWindowController::KeyMinigame);
    builder.Field("ToEnableOnCollection", &HintWindowController::ToEnableOnCollection);
    builder.Field("JournalRepr", &HintWindowController::JournalRepr);
    builder.Field("JournalActive", &HintWindowController::JournalActive);
    builder.Field("JournalInactive", &HintWindowController::JournalInactive);
    builder.Field("CollectionRepr", &HintWindowController::CollectionRepr);
    builder.Field("CollectionActive", &HintWindowController::CollectionActive);
    builder.Field("CollectionInactive", &HintWindowController::CollectionInactive);
    builder.Field("MinigameRepr", &HintWindowController::MinigameRepr);
    builder.Field("MinigameActive", &HintWindowController::MinigameActive);
    builder.Field("MinigameInactive", &HintWindowController::MinigameInactive);
    builder.Field("JournalReprTransform", &HintWindowController::JournalReprTransform);
    builder.Field("CollectionReprTransform", &HintWindowController::CollectionReprTransform);
    builder.Field("MinigameReprTransform", &HintWindowController::MinigameReprTransform);
    builder.Field("TransformReprActive", &HintWindowController::TransformReprActive);
    builder.Field("TransformReprInactive", &HintWindowController::TransformReprInactive);
    builder.Field("Journals", &HintWindowController::Journals);
    builder.Field("CurrentJournal", &HintWindowController::CurrentJournal);
    builder.Field("NotifIndicator", &HintWindowController::NotifIndicator);
    builder.Field("CollectionComponent", &HintWindowController::CollectionComponent);
    builder.Field("CollectionHolders", &HintWindowController::CollectionHolders);
    builder.Field("SoundHelper", &HintWindowController::SoundHelper);
    builder.Method("OnJournal", &HintWindowController::OnJournal);
    builder.Method("OnCollection", &HintWindowController::OnCollection);
    builder.Method("OnMinigame", &HintWindowController::OnMinigame);
    builder.Method("NewMessage", &HintWindowController::NewMessage);
}

namespace
{
engine::Handle<HintWindowController>& Cached()
{
    static engine::Handle<HintWindowController> cached;
    return cached;
}

// Asks for the object's own flag, not its parents', so a page still counts as open while the
// window around it is hidden. A null handle counts as off.
bool IsOn(const engine::Handle<engine::GameObject>& o) { return o && o->ActiveSelf(); }

void SetOn(const engine::Handle<engine::GameObject>& o, bool on)
{
    if (engine::GameObject* g = o.Get())
        g->SetActive(on);
}
} // namespace

HintWindowController* HintWindowController::Instance()
{
    // The handle may still resolve while its object waits to be destroyed, so that state is tested
    // separately and leads to a new search.
    if (HintWindowController* c = Cached().Get(); c && !c->IsDestroyPending())
        return c;
    Cached() = engine::FindObjectOfType<HintWindowController>(false);
    // A scene may hide the hint button until the player has the hint device; its window still takes
    // the creatures and the news found before then.
    if (!Cached())
        Cached() = engine::FindObjectOfType<HintWindowController>(true);
    return Cached().Get();
}

void HintWindowController::Awake()
{
    // The player's idle states ask about the window through these; they look the controller up on
    // every call, so they stay safe after it is gone.
    PlayerServices::HintWindowActive() = [] {
        // Here the question is whether the button's own object shows in the hierarchy; the hook
        // below asks about the window's root instead.
        HintWindowController* c = Instance();
        return c && c->GetGameObject()->ActiveInHierarchy();
    };
    PlayerServices::HintWholeWindowActive() = [] {
        HintWindowController* c = Instance();
        return c && IsOn(c->WholeWindow);
    };
}

void HintWindowController::OnEnable()
{
    // Without a pending notification there is nothing to wait for. The flag is lowered before the
    // routine starts, so hiding and showing the button again does not start another wait for the
    // same news.
    if (!_notifiedWhileHidden)
        return;
    _notifiedWhileHidden = false;
    StartRoutine("WaitForNotNotificated", WaitForNotNotificated());
}

void HintWindowController::OnDestroy()
{
    // The cache may already hold a newer controller, which must survive the destruction of this
    // one.
    if (Cached().Get() == this)
        Cached().Reset();
}

void HintWindowController::OnJournal(bool force)
{
    // Force lets a caller run the whole switch again when the page is already on, for instance to
    // bring the tab pictures in line with it.
    if (!force && IsOn(Journal))
        return;
    // The minigame's button and tips are switched off one by one, in addition to its page, so they
    // do not stay over the journal.
    if (KeyMiniGame* game = KeyMinigame.Get())
    {
        SetOn(game->ButtonToActivate, false);
        SetOn(game->Tips, false);
    }
    SetOn(Journal, true);
    SetOn(Minigame, false);
    SetOn(CollectionP, false);
    ShowTab(Tab::Journal);
}

void HintWindowController::OnCollection(bool force)
{
    if (!force && IsOn(CollectionP))
        return;
    // The book is prepared before its page is switched on below. An unforced call on an open page
    // never gets this far, so the book is not opened twice.
    if (Collection* book = Collection::Instance())
        book->OpenCollection();
    if (KeyMiniGame* game = KeyMinigame.Get())
    {
        SetOn(game->ButtonToActivate, false);
        SetOn(game->Tips, false);
    }
    SetOn(Journal, false);
    SetOn(Minigame, false);
    SetOn(CollectionP, true);
    ShowTab(Tab::Collection);
}

void HintWindowController::OnMinigame(bool force)
{
    // Returning here also protects a game in progress, because a full switch ends with Initialize.
    if (!force && IsOn(Minigame))
        return;
    SetOn(Journal, false);
    SetOn(Minigame, true);
    KeyMiniGame* game = KeyMinigame.Get();
    if (game)
        SetOn(game->ButtonToActivate, false);
    SetOn(CollectionP, false);
    ShowTab(Tab::Minigame);
    // The game is set up last, when its page is already active and the other two are off.
    if (game)
        game->Initialize();
}

// Restyles all three tabs on each call instead of remembering the previous one, so the result
// depends only on the argument. With Collection selected, its tab gets the active sprite and
// TransformReprActive as its height, and the other two get their inactive sprites and
// TransformReprInactive.
void HintWindowController::ShowTab(Tab selected)
{
    struct TabLook
    {
        Tab tab;
        engine::Image* image;
        // The sprites are held by reference to the controller's fields, which is enough because
        // the table lives only for this call.
        const std::shared_ptr<engine::Sprite>& active;
        const std::shared_ptr<engine::Sprite>& inactive;
        engine::Transform* transform;
    };
    const TabLook tabs[] = {
        {Tab::Journal, JournalRepr.Get(), JournalActive, JournalInactive, JournalReprTransform.Get()},
        {Tab::Collection, CollectionRepr.Get(), CollectionActive, CollectionInactive, CollectionReprTransform.Get()},
        {Tab::Minigame, MinigameRepr.Get(), MinigameActive, MinigameInactive, MinigameReprTransform.Get()},
    };
    for (const TabLook& t : tabs)
    {
        bool on = t.tab == selected;
        if (t.image)
            t.image->SetSprite(on ? t.active : t.inactive);
        if (t.transform)
        {
            // Only y is replaced, so the tabs keep their horizontal places and depth.
            engine::Vector3 p = t.transform->localPosition();
            p.y = on ? TransformReprActive : TransformReprInactive;
            t.transform->SetLocalPosition(p);
        }
    }
}

void HintWindowController::SetSkin(const char* skin)
{
    auto* graphic = GetComponent<engine::SkeletonGraphic>();
    if (engine::Skeleton* s = graphic ? graphic->GetSkeleton() : nullptr)
    {
        s->SetSkin(skin);
        // The slots go back to the setup pose so that they take their attachments from the new
        // skin instead of keeping the earlier ones.
        s->SetSlotsToSetupPose();
    }
}

void HintWindowController::NewMessage()
{
    auto* graphic = GetComponent<engine::SkeletonGraphic>();
    // A button hidden since the scene started has not built its skeleton yet.
    if (graphic && !graphic->GetAnimationState())
        graphic->Initialize(false);
    // Checked again because Initialize may not have produced an animation state. The news itself
    // is not affected, only its mark on the button.
    if (!graphic || !graphic->GetAnimationState())
    {
        engine::Log::Warning(engine::Str("HintWindowController on '", GetGameObject()->Path(),
                                         "': no skeleton graphic on the hint button; the news shows no notification"));
        return;
    }
    SetSkin("Notificated");
    // A hidden button waits from when it shows; its routines cannot run before.
    if (GetGameObject()->ActiveInHierarchy())
        StartRoutine("WaitForNotNotificated", WaitForNotNotificated());
    else
        _notifiedWhileHidden = true;
    // Plays once on track 0, for a hidden button too. The lasting mark is the skin, which stays
    // until the wait ends.
    graphic->GetAnimationState()->SetAnimation(0, "new_message", false);
}

engine::Routine HintWindowController::WaitForNotNotificated()
{
    // Both conditions must hold in the same check. If the window is open while the indicator is
    // still on, the mark stays; it goes once the indicator turns off with the window still open.
    co_await engine::WaitUntil([this] { return IsOn(WholeWindow) && !IsOn(NotifIndicator); });
    SetSkin("default");
}

void HintWindowController::AddToCollection(const std::string& templatePath, const std::string& ID, bool silent)
{
    Collection* book = CollectionComponent.Get();
    if (!book)
    {
        engine::Log::Error(engine::Str("HintWindowController on '", GetGameObject()->Path(), "': no collection book; \"",
                                       ID, "\" is not collected"));
        return;
    }
    // A refusal by the book ends the call here, with neither the highlight nor the player's
    // animation.
    if (!book->AddToCollection(templatePath, ID, silent))
        return;
    SetOn(ToEnableOnCollection, true);
    PlayerCharacter* player = PlayerCharacter::Instance();
    // The silent flag goes only to the book; it does not hold back this animation.
    if (player && player->CurrentStateID() == StateID::PlayerIdle && !player->ObjectInHands)
        player->AnimationCall.Invoke("collection", true, 0.0f);
}
