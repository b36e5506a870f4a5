/*
 * Drives an inventory slot through its drag handlers with hand-made pointer events and checks the
 * slot, the shared input state and whatever lies under the release point. The fixture builds one
 * slot and one receiver that counts drops; each test then calls OnBeginDrag, sometimes OnDrag, and
 * OnEndDrag itself. The input's Dragging flag is the state to watch: it goes up when a drag begins
 * and comes down later by different routes, depending on how the drag ends.
 */
#include <gtest/gtest.h>

#include "core/interaction/EmptyObject.h"
#include "core/inventory/InventoryObjectUI.h"
#include "engine/camera/Camera.h"
#include "engine/interface/PointerEventData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "tests/core/support/GameplayFixture.h"

using engine::GameObject;

namespace
{

// Takes drops and counts them.
class Receiver : public InteractableObject
{
public:
    const engine::ClassInfo& GetClass() const override { return InteractableObject::StaticClass(); }
    bool OnDropObject(InventoryObjectRef obj) override
    {
        ++drops;
        dropped = obj;
        return true;
    }
    int drops = 0;
    InventoryObjectRef dropped;
};

// A slot in a grid, a camera, a play canvas and a receiving object at (3, 3).
class SlotDragTest : public GameplayFixture
{
protected:
    void SetUp() override
    {
        GameplayFixture::SetUp();
        auto* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->GetTransform()->SetPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>();
        GameObject::Create("PlayCanvas");
        grid = GameObject::Create("Grid");
        auto* o = GameObject::Create("Slot");
        o->GetTransform()->SetParent(grid->GetTransform());
        slot = o->AddComponent<InventoryObjectUI>();
        slot->ConnectedTo = std::make_shared<InventoryObject>();
        slot->ConnectedTo->Key = "key";
        slot->BaseMaterial = engine::Material::Create(std::make_shared<engine::Shader>("Slot"), "Slot");
        receiver = AddInteractable<Receiver>("Door", 1, 1.0f);
        receiver->GetGameObject()->SetLayer(engine::LayerMask::NameToLayer("Clickable"));
        receiver->GetTransform()->SetPosition({3, 3});
        receiver->GetGameObject()->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
        // One frame lets the new components start before a test calls their handlers.
        E().Step();
    }
    engine::PointerEventData At(float x, float y) const
    {
        // The handlers take screen positions, so the world point goes through the main camera
        // first. The camera from SetUp must exist by then.
        engine::PointerEventData e;
        engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint({x, y, 0});
        e.position = {p.x, p.y};
        return e;
    }
    float Light() const { return slot->SlotMaterial()->GetFloat("_LightnessMod"); }

    GameObject* grid = nullptr;
    InventoryObjectUI* slot = nullptr;
    Receiver* receiver = nullptr;
};

TEST_F(SlotDragTest, DraggingOverAClickableObjectLightsTheSlotAndADropReachesIt)
{
    auto e = At(0, 0);
    slot->OnBeginDrag(e);
    EXPECT_TRUE(input->Dragging);
    EXPECT_EQ(slot->GetTransform()->parent(), GameObject::Find("PlayCanvas")->GetTransform());
    e = At(3, 3);
    slot->OnDrag(e);
    // The brightness factor rests at 1.0 and rises to 1.3 only while the pointer is over the
    // receiver, so the move to (-3, -3) has to bring it back.
    EXPECT_FLOAT_EQ(Light(), 1.3f);
    EXPECT_NEAR(slot->GetTransform()->position().x, 3.0f, 1e-3f);
    e = At(-3, -3);
    slot->OnDrag(e);
    EXPECT_FLOAT_EQ(Light(), 1.0f);

    e = At(3, 3);
    slot->OnEndDrag(e);
    EXPECT_EQ(receiver->drops, 1);
    EXPECT_EQ(receiver->dropped, slot->ConnectedTo);
    EXPECT_EQ(slot->GetTransform()->parent(), grid->GetTransform()) << "the slot always goes back";
    EXPECT_FLOAT_EQ(Light(), 1.0f);
}

TEST_F(SlotDragTest, AReleaseOverTheGroundDropsNothingAndDraggingClearsAtTheEndOfTheFrame)
{
    auto e = At(0, 0);
    slot->OnBeginDrag(e);
    e = At(-3, -3);
    slot->OnEndDrag(e);
    EXPECT_EQ(receiver->drops, 0);
    EXPECT_TRUE(input->Dragging) << "not yet: the controller must not take the release as a tap";
    // Dragging survives OnEndDrag and falls during this step. Code that runs in the release frame
    // can still tell a drag from a tap.
    E().Step();
    EXPECT_FALSE(input->Dragging);
}

TEST_F(SlotDragTest, LocksStopTheDropUnlessAnExceptionIsSetAndADestroyedSlotClearsDragging)
{
    input->Blocked = true;
    auto e = At(3, 3);
    slot->OnBeginDrag(e);
    slot->OnEndDrag(e);
    EXPECT_EQ(receiver->drops, 0);
    // Blocked stays true here. Naming the receiver's transform as the exception is enough to let
    // this one drop through, so the count goes from 0 to 1.
    input->Exception = receiver->GetTransform();
    slot->OnBeginDrag(e);
    slot->OnEndDrag(e);
    EXPECT_EQ(receiver->drops, 1);

    // This drag is never ended, so the slot's destruction is the only thing left that can clear
    // the flag.
    slot->OnBeginDrag(e);
    ASSERT_TRUE(input->Dragging);
    engine::Engine::Destroy(slot->GetGameObject());
    E().Step();
    EXPECT_FALSE(input->Dragging);
}

TEST_F(SlotDragTest, ADropThatUsesTheItemUpAtOnceClearsDraggingWithoutAWarning)
{
    // As a receiver that takes the item out of the inventory while the drop is still running.
    struct Consumer : Receiver
    {
        bool OnDropObject(InventoryObjectRef obj) override
        {
            // The slot's own OnEndDrag is still running when its object is handed to Destroy,
            // which is the order of events this test is about.
            engine::Engine::Destroy(slot);
            return Receiver::OnDropObject(obj);
        }
        GameObject* slot = nullptr;
    };
    auto* consumer = AddInteractable<Consumer>("Bin", 2, 1.0f);
    consumer->slot = slot->GetGameObject();
    consumer->GetGameObject()->SetLayer(engine::LayerMask::NameToLayer("Clickable"));
    // The bin sits at (-3, 3), well away from the receiver at (3, 3), so the release can hit only
    // one of them.
    consumer->GetTransform()->SetPosition({-3, 3});
    consumer->GetGameObject()->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
    E().Step();

    engine::LogCapture log;
    auto e = At(-3, 3);
    slot->OnBeginDrag(e);
    slot->OnEndDrag(e);
    EXPECT_EQ(consumer->drops, 1);
    // No frame is stepped after OnEndDrag, unlike in the ground release above: with the slot gone,
    // the flag must already be down when the call returns.
    EXPECT_FALSE(input->Dragging);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << (log.Texts().empty() ? "" : log.Texts().front());
}

} // namespace
