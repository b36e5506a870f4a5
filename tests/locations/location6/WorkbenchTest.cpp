// The mask workbench, its assembly panel and parts, and the mask icons' overlays.

#include <gtest/gtest.h>

#include "engine/interface/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Image.h"
#include "locations/location6/InventoryChanger.h"
#include "locations/location6/MaskPartEyes.h"
#include "locations/location6/MaskPartFace.h"
#include "locations/location6/MaskWorkbench.h"
#include "locations/location6/MaskWorkbenchMinigame.h"
#include "locations/location6/SaveHelper63.h"
#include "tests/locations/location6/Location6Fixture.h"

namespace location6_tests
{
namespace
{

using namespace location6::MaskWorkbenchUI;

// MakeBench is not part of the set-up: each test that needs the bench calls it first, and until
// then the pointers below are null. The icon test builds only the helper it needs.
class WorkbenchTest : public Location6Fixture
{
protected:
    // Links bench, panel and save helper to each other, then adds the parts, which need the panel
    // to exist already. The panel ends with 14 children: two targets, four parts and eight
    // decorations. The sibling indexes checked in the tests depend on this number and order.
    void MakeBench()
    {
        helper = engine::GameObject::Create("Helper")->AddComponent<SaveHelper63>();
        bench = AddInteractable<location6::MaskWorkbench>("Workbench", 0, 0.5f, false);
        bench->SaveHelper = helper;
        panelObject = engine::GameObject::Create("MaskPanel");
        // The panel stays inactive while it is built; Open or the bench activates it once its
        // targets and parts are in place.
        panelObject->SetActive(false);
        panelObject->AddComponent<engine::RectTransform>();
        panel = panelObject->AddComponent<MaskWorkbenchMinigame>();
        panel->MaskWorkbench = bench;
        panel->SaveHelper = helper;
        // The targets are 4 units apart and the parts have a range of 1, so no drop can be in
        // reach of both. The parts' homes, at x from 5 to 8, are out of reach as well.
        panel->EyesTarget = Target("EyesTarget", {0, 2});
        panel->FaceTarget = Target("FaceTarget", {0, -2});
        bench->MaskMinigame = panelObject;
        bench->MaskMinigameCS = panel;
        // Parts: eyes 0 dragon, 1 glasses (gas); faces 0 dragon, 1 gas.
        dragonEyes = Part<MaskPartEyes>("DragonEyes", 0, VisualType::Dragon, {5, 0});
        gasEyes = Part<MaskPartEyes>("GasEyes", 1, VisualType::Gas, {6, 0});
        dragonFace = Part<MaskPartFace>("DragonFacePart", 0, VisualType::Dragon, {7, 0});
        gasFace = Part<MaskPartFace>("GasFace", 1, VisualType::Gas, {8, 0});
        panel->DragonFace = dragonFace;
        // The rest of the designer's panel, so that the drawing order has its places.
        for (int i = 0; i < 8; ++i)
            engine::GameObject::Create("Decor")->GetTransform()->SetParent(panelObject->GetTransform(), false);
        E().Step();
    }
    // Parented first and placed afterwards, so that `at` holds as the world position wherever the
    // panel is.
    engine::RectTransform* Target(const char* name, engine::Vector3 at)
    {
        auto* o = engine::GameObject::Create(name);
        o->GetTransform()->SetParent(panelObject->GetTransform(), false);
        auto* r = o->AddComponent<engine::RectTransform>();
        o->GetTransform()->SetPosition(at);
        return r;
    }
    // Works for eyes and faces alike. The position given here is the part's home, to which a
    // refused or removed part returns; a different x for each part lets the tests tell the homes
    // apart.
    template <class P>
    P* Part(const char* name, int index, VisualType visual, engine::Vector3 at)
    {
        auto* o = engine::GameObject::Create(name);
        o->GetTransform()->SetParent(panelObject->GetTransform(), false);
        o->AddComponent<engine::RectTransform>();
        o->AddComponent<engine::Image>();
        o->GetTransform()->SetPosition(at);
        P* p = o->AddComponent<P>();
        p->MaskWorkbenchMinigame = panel;
        // The index is also what the panel stores as EyeId or FaceId and what the helper keeps
        // after closing.
        p->Index = index;
        p->TypeOfVisual = visual;
        p->RightRange = 1.0f;
        return p;
    }
    // Activates the panel directly, without handing the bench a mask, for tests that need only the
    // parts and targets.
    void Open()
    {
        panelObject->SetActive(true);
        E().Step();
    }
    // Releases `part` at `at`.
    static void Release(MaskPart* part, engine::Vector3 at)
    {
        // Moves the part in one jump and calls Drop itself, so no pointer input is involved and
        // only the final position matters.
        part->GetTransform()->SetPosition(at);
        part->Drop();
    }

    SaveHelper63* helper = nullptr;
    location6::MaskWorkbench* bench = nullptr;
    engine::GameObject* panelObject = nullptr;
    MaskWorkbenchMinigame* panel = nullptr;
    MaskPartEyes* dragonEyes = nullptr;
    MaskPartEyes* gasEyes = nullptr;
    MaskPartFace* dragonFace = nullptr;
    MaskPartFace* gasFace = nullptr;
};

TEST_F(WorkbenchTest, TheResultNamesWhatTheTargetsHold)
{
    MakeBench();
    Open();
    struct Case
    {
        MaskPart* eyes;
        MaskPart* face;
        const char* key;
    };
    // A matching pair gives the mask of its kind, two empty targets give the empty one, and a lone
    // part or a mixed pair falls through to "OtherMask".
    const Case cases[] = {{nullptr, nullptr, "EmptyMask"},   {dragonEyes, dragonFace, "DragonMask"},
                          {gasEyes, gasFace, "GasMask"},     {gasEyes, nullptr, "OtherMask"},
                          {dragonEyes, gasFace, "OtherMask"}};
    for (const Case& c : cases)
        EXPECT_STREQ(MaskWorkbenchMinigame::ResultKey(c.eyes, c.face), c.key);
}

TEST_F(WorkbenchTest, PartsSnapOntoFreeTargetsAndARemovedFaceFreesItsTarget)
{
    MakeBench();
    Open();
    // The offset from the target is (0.3, -0.2), about 0.36 and so within the range of 1.
    Release(gasFace, {0.3f, -2.2f, 0});
    EXPECT_EQ(panel->FaceInserted.Get(), gasFace);
    EXPECT_EQ(panel->FaceId, 1);
    // Snapping lifts the face from its initial sibling index 5 to 10. Inserted eyes go to 9, so
    // the face is drawn over them.
    EXPECT_EQ(gasFace->GetTransform()->GetSiblingIndex(), 10u);
    // A second face while the target is taken goes home.
    Release(dragonFace, {0.0f, -2.0f, 0});
    // The second face was dropped exactly on the target's centre, so it is the occupied target and
    // not the distance that sends it home.
    EXPECT_EQ(panel->FaceInserted.Get(), gasFace);
    EXPECT_FLOAT_EQ(dragonFace->GetTransform()->position().x, 7.0f);
    // Dragged off again: removed wherever it lands, the target free, -1 stored.
    Release(gasFace, {0.0f, -2.0f, 0});
    EXPECT_EQ(panel->FaceInserted.Get(), nullptr);
    EXPECT_EQ(panel->FaceId, -1);
    EXPECT_FLOAT_EQ(gasFace->GetTransform()->position().x, 8.0f);
    Release(dragonEyes, {0.5f, 2.5f, 0});
    // 0 is the index of a real part, which is why an empty target has to store -1.
    EXPECT_EQ(panel->EyeId, 0);
    EXPECT_EQ(dragonEyes->GetTransform()->GetSiblingIndex(), 9u);
}

TEST_F(WorkbenchTest, TheHiddenDragonFaceTakesNoPress)
{
    MakeBench();
    // Calls the arrival step directly, as if the player had already walked to the bench with the
    // mask.
    bench->OnDropReached(GiveItem("EmptyMask"));
    E().Step();
    EXPECT_TRUE(panelObject->ActiveSelf());
    EXPECT_FALSE(dragonFace->GetGameObject()->GetComponent<engine::Image>()->raycastTarget);
    // Passing true is the dragon face case: the same image now takes presses.
    panel->Setup(true);
    EXPECT_TRUE(dragonFace->GetGameObject()->GetComponent<engine::Image>()->raycastTarget);
}

TEST_F(WorkbenchTest, DragonFaceWithoutAMaskIsRefusedAndWithOneIsBuiltOnIt)
{
    MakeBench();
    // The inventory holds no mask at this point, so there is nothing to build the face on, and the
    // refusal shows as a gesture of the player.
    EXPECT_FALSE(bench->OnDropObject(GiveItem("DragonFace")));
    EXPECT_EQ(FalseGestures(), 1);
    EXPECT_FALSE(bench->OnDropObject(GiveItem("DirtyMask")));
    GiveItem("OtherMask");
    // The refusals' gesture has to end before the next drop is tried.
    ASSERT_TRUE(StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 2.0));
    // The reference from the first GiveItem was not kept, so the item is looked up by its key.
    InventoryObjectRef face;
    for (const auto& i : player->PlayerInventory->InventoryObjects.Items())
        if (i->Key == "DragonFace")
            face = i;
    // OnDropObject only decides whether the drop is accepted; the items are used up and the panel
    // opens in OnDropReached.
    EXPECT_TRUE(bench->OnDropObject(face));
    bench->OnDropReached(face);
    E().Step();
    EXPECT_FALSE(HasItem("DragonFace"));
    EXPECT_FALSE(HasItem("OtherMask"));
    EXPECT_TRUE(panelObject->ActiveSelf());
    EXPECT_TRUE(GetField<bool>(bench, "_dragonFace"));
    EXPECT_TRUE(dragonFace->GetGameObject()->GetComponent<engine::Image>()->raycastTarget);
}

TEST_F(WorkbenchTest, ClosingGivesTheNewMaskBackAndShowsItOnTheGirlAWhile)
{
    MakeBench();
    bench->OnDropReached(GiveItem("EmptyMask"));
    E().Step();
    // Both flags are held for as long as the panel is open and must both be released once it has
    // closed.
    EXPECT_TRUE(input->Blocked && input->Dragging);
    Release(gasEyes, {0, 2, 0});
    Release(gasFace, {0, -2, 0});
    // Counted after the parts are in place, so that the difference below belongs to Close alone.
    const int before = PlayerCheckpoints();
    panel->Close();
    // No frame passes between Close and these checks: the mask, the checkpoint and the saved
    // indexes must all be there when the call returns.
    EXPECT_TRUE(HasItem("GasMask")) << "before the checkpoint";
    EXPECT_EQ(PlayerCheckpoints(), before + 1);
    EXPECT_EQ(helper->EyesIndex, 1);
    EXPECT_EQ(helper->FaceIndex, 1);
    EXPECT_EQ(Playing(girl), "mask_from_desk");
    for (const auto& i : player->PlayerInventory->InventoryObjects.Items())
    {
        if (i->Key == "GasMask")
        {
            EXPECT_TRUE(i->HasEffect && i->EffectType == EffectType::Mask);
        }
    }
    // These waits add up from Close: the panel is gone by 0.95 s, the mask is on the girl's face
    // at 1.65 s and has been taken off by 4.25 s.
    StepSeconds(0.95);
    EXPECT_FALSE(panelObject->ActiveSelf());
    EXPECT_FALSE(input->Blocked || input->Dragging);
    StepSeconds(0.7);
    EXPECT_EQ(Shows(girl->Animator.Get(), "glasses2"), "glasses");
    EXPECT_EQ(Shows(girl->Animator.Get(), "antigas2"), "antigas");
    StepSeconds(2.6);
    EXPECT_EQ(Shows(girl->Animator.Get(), "maskbody2"), "");
}

TEST_F(WorkbenchTest, MaskIconsGetAnOverlayPerPartAndTheDirtyMaskItsDirt)
{
    helper = engine::GameObject::Create("Helper")->AddComponent<SaveHelper63>();
    auto* changer = engine::GameObject::Create("Changer")->AddComponent<location6::InventoryChanger>();
    changer->SaveHelper = helper;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (int i = 0; i < 7; ++i)
        sprites.push_back(std::make_shared<engine::Sprite>("part" + std::to_string(i), nullptr, engine::Rect{0, 0, 10, 10}));
    changer->Sprites = engine::Array<std::shared_ptr<engine::Sprite>>::Of(
        {sprites[0], sprites[1], sprites[2], sprites[3], sprites[4], sprites[5], sprites[6]});
    changer->FacePositions = engine::Array<engine::Vector2>::Of({{1, 0}, {2, 0}, {3, 0}});
    changer->EyesPositions = engine::Array<engine::Vector2>::Of({{4, 0}, {5, 0}, {6, 0}});
    E().Step(3);
    // Gives each item a fresh slot and checks it directly, without the inventory. The slot starts
    // without children, so the child count is the number of overlays added.
    auto slotted = [&](const char* key) {
        auto item = std::make_shared<InventoryObject>();
        item->Key = key;
        auto* slot = engine::GameObject::Create(std::string("Slot") + key);
        slot->AddComponent<engine::RectTransform>();
        item->UIRepresentation = slot;
        changer->CheckItem(item);
        return slot->GetTransform()->childCount();
    };
    struct Case
    {
        const char* key;
        int eyes;
        int face;
        size_t overlays;
    };
    // The key decides first: with the same indexes 1 and 1 the empty mask and the carrot get
    // nothing, the dirty mask one overlay and the gas mask two. In "OtherMask" the face of -1
    // counts as absent. In "DragonMask" the face index 7 lies past the three FacePositions, so
    // only one overlay is added.
    const Case cases[] = {{"EmptyMask", 1, 1, 0u}, {"DirtyMask", 1, 1, 1u}, {"GasMask", 1, 1, 2u},
                          {"OtherMask", 0, -1, 1u}, {"DragonMask", 2, 7, 1u}, {"Carrot", 1, 1, 0u}};
    for (const Case& c : cases)
    {
        // Set before each check, because the overlays are chosen from the helper's current indexes
        // and not from the item.
        helper->EyesIndex = c.eyes;
        helper->FaceIndex = c.face;
        EXPECT_EQ(slotted(c.key), c.overlays) << c.key;
    }
    // Comes from the "DragonMask" row: an index without an overlay is logged and the rest of the
    // icon is still built.
    EXPECT_TRUE(Logs().ContainsSubstring("InventoryChanger: no overlay 7"));
}

} // namespace
} // namespace location6_tests
