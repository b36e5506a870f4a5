// The cube head: carrying, effects on a tap and a drop, its refusal rule, and its small parts.

#include <gtest/gtest.h>

#include "core/character/CubeheadDistortHelp.h"
#include "core/character/CubeheadPutDownHelp.h"
#include "core/character/CubeheadVentRotator.h"
#include "core/effects/Effect.h"
#include "core/effects/EffectsPool.h"
#include "core/inventory/HandObjectPlaceLightup.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "tests/core/character/BodiesFixture.h"

namespace
{

// A box the cube head can carry; it counts the moments it changes hands.
class Box : public InventoryOnFloorObject
{
public:
    // Reports the class info of the base, so code that asks for the object's class sees an
    // ordinary InventoryOnFloorObject.
    const engine::ClassInfo& GetClass() const override { return InventoryOnFloorObject::StaticClass(); }
    // This and PutOnFloor count first and then run the base version, so the box behaves as usual
    // while its calls are counted.
    void OnInHands() override
    {
        ++inHands;
        InventoryOnFloorObject::OnInHands();
    }
    void PutOnFloor(HandObjectPlaceLightup* place) override
    {
        ++putDown;
        InventoryOnFloorObject::PutOnFloor(place);
    }
    int inHands = 0;
    int putDown = 0;
};

class CubeheadShellTest : public BodiesFixture
{
protected:
    // The base SetUp has to finish first, because BecomeCube uses both bodies. Every test of this
    // class therefore starts as the cube head.
    void SetUp() override
    {
        BodiesFixture::SetUp();
        BecomeCube();
    }
    // Each animation field gets a name of its own, so the name that is playing tells which field
    // the cube head used. The step at the end gives the new box a frame before a test handles it.
    Box* MakeBox()
    {
        Box* box = AddInteractable<Box>("Box", 0, 0.0f);
        box->InventoryObject = std::make_shared<InventoryObject>();
        box->InventoryObject->Key = "box";
        box->InventoryObject->HandObject = true;
        box->IdleAnimation = "GRAB_idle_box";
        box->WalkAnimation = "GRAB_walk_box";
        box->TurnAnimation = "GRAB_turn_box";
        box->TakeAnimation = "GRAB_in_box";
        box->DownAnimation = "GRAB_out_box";
        box->ExtraDownAnimation = "GRAB_out_box_throw";
        E().Step();
        return box;
    }
    bool Idle() const { return player->CurrentStateID() == StateID::PlayerIdle; }
};

TEST_F(CubeheadShellTest, TheHandSwapEventTakesTheObjectAndLaterPutsItDownOrHidesIt)
{
    // The second pass needs empty hands, which the checks at the end of the first one confirm.
    for (bool destroy : {false, true})
    {
        SCOPED_TRACE(destroy ? "put down to be hidden" : "put down on the floor");
        Box* box = MakeBox();
        player->AddToHands(box);
        EXPECT_EQ(Playing(cube), "GRAB_in_box");
        EXPECT_EQ(player->CurrentStateID(), StateID::PlayerAnimating);
        // Together with the next advance this brackets the event: it has not fired at 0.55 s and
        // has by 0.65 s.
        E().AdvanceTime(0.55);
        EXPECT_EQ(box->inHands, 0);
        E().AdvanceTime(0.1); // the lift's GRAB_thing_podmena
        EXPECT_EQ(box->inHands, 1);
        ASSERT_TRUE(StepFor([&] { return Idle(); }, 1.0)) << "the lift's completion";
        EXPECT_EQ(Playing(cube), "GRAB_idle_box");

        player->RemoveFromHands(nullptr, destroy);
        EXPECT_EQ(Playing(cube), "GRAB_out_box");
        // Long enough for the event but short of the animation's end, so the checks below see the
        // state between the two.
        E().AdvanceTime(0.75); // the set-down's thing_podmena
        // The two ways part at the event. Putting down releases the box at once and makes it
        // usable again; hiding only switches the object off and leaves it in ObjectInHands until
        // the animation completes.
        if (destroy)
        {
            EXPECT_FALSE(box->GetGameObject()->ActiveSelf());
            EXPECT_EQ(player->ObjectInHands.Get(), box) << "carried until the set-down completes";
            EXPECT_EQ(box->putDown, 0);
        }
        else
        {
            EXPECT_EQ(box->putDown, 1);
            EXPECT_FALSE(player->ObjectInHands);
            EXPECT_TRUE(box->Usable);
        }
        ASSERT_TRUE(StepFor([&] { return Idle(); }, 1.0));
        EXPECT_FALSE(player->ObjectInHands);
        EXPECT_EQ(Playing(cube), "01 - idle");
    }
}

TEST_F(CubeheadShellTest, CarryingTheCubeWalksAndTurnsWithTheObjectsAnimations)
{
    Box* box = MakeBox();
    player->AddToHands(box);
    ASSERT_TRUE(StepFor([&] { return Idle(); }, 2.0));
    player->SetTarget(1, 1.0f);
    // Checked without a step, so the carried walk has to start within SetTarget itself.
    EXPECT_EQ(Playing(cube), "GRAB_walk_box");
    // The same key plays "04 - turn_around" with empty hands; while carrying it is answered with
    // the box's TurnAnimation.
    player->AnimationCall.Invoke("turn", false, 0.0f);
    EXPECT_EQ(Playing(cube), "GRAB_turn_box");
    ASSERT_TRUE(StepUntilPlaying(cube, "GRAB_walk_box", 1.0)) << "the turn hands over to the carried walk";
}

TEST_F(CubeheadShellTest, TheRefusalNeedsAFreePlayerAndWhileCarryingOnlyHoldsThePlayer)
{
    // The player stays in idle here, so CanSwitch alone has to block the refusal, and neither the
    // entry nor the state may change.
    player->CanSwitch = false;
    engine::TrackEntry* before = cube->CurrentEntry();
    player->AnimationCall.Invoke("false", true, 0.0f);
    EXPECT_EQ(cube->CurrentEntry(), before);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);

    player->CanSwitch = true;
    player->AnimationCall.Invoke("false", true, 0.0f);
    EXPECT_EQ(Playing(cube), "05 - no");
    ASSERT_TRUE(StepFor([&] { return Idle(); }, 2.0));

    Box* box = MakeBox();
    player->AddToHands(box);
    ASSERT_TRUE(StepFor([&] { return Idle(); }, 2.0));
    // Read again, because the lift and the carried idle have replaced the earlier entry.
    before = cube->CurrentEntry();
    player->AnimationCall.Invoke("false", true, 0.0f);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerAnimating);
    EXPECT_EQ(cube->CurrentEntry(), before);
}

TEST_F(CubeheadShellTest, ATapClearsRemovableEffectsAndOtherwiseSwitches)
{
    auto* pool = engine::GameObject::Create("Effects")->AddComponent<EffectsPool>();
    // A plain effect of a kind the body template carries no component for.
    auto* book = cube->GetGameObject()->AddComponent<Effect>();
    book->TypeOfEffect = EffectType::Glove;
    // Far above the waits below, which add up to at most 16 s, so the effect should not run out
    // during the test.
    book->EffectLast = 100.0f;
    E().Step();

    // Dropping the item: only while idle does the body take it.
    auto item = std::make_shared<InventoryObject>();
    item->Key = "glove";
    item->HasEffect = true;
    // Same type as the component added above, so this is the effect that the drop starts.
    item->EffectType = EffectType::Glove;
    player->SetTarget(1, 1.0f);
    cube->OnDropObject(item);
    EXPECT_FALSE(pool->HasActiveEffects()) << "walking: the ordinary drop rule";
    ASSERT_TRUE(StepFor([&] { return Idle(); }, 10.0));
    // The call returns false although the effect starts, so the result must not be read as a
    // failure.
    EXPECT_FALSE(cube->OnDropObject(item));
    ASSERT_TRUE(pool->HasActiveEffects());

    book->DontRemove = true;
    cube->OnMouseClick();
    EXPECT_FALSE(pool->Removing());
    EXPECT_EQ(player->CurrentPlayerState(), PlayerState::Girl) << "an effect that stays lets the tap switch";
    // Idle alone is not enough before the next tap: a body ignores taps while CanSwitch is false.
    ASSERT_TRUE(StepFor([&] { return Idle() && player->CanSwitch; }, 3.0));
    girl->OnMouseClick();
    ASSERT_TRUE(StepFor([&] { return Idle() && player->CanSwitch && cube->GetGameObject()->ActiveSelf(); }, 3.0));

    book->DontRemove = false;
    cube->OnMouseClick();
    // The pool is read only after a frame, which gives the clearing time to take effect.
    E().Step();
    EXPECT_FALSE(pool->HasActiveEffects()) << "the tap clears the effects";
    EXPECT_EQ(player->CurrentPlayerState(), PlayerState::CubeHead) << "and does nothing else";
}

TEST_F(CubeheadShellTest, ThePutDownAreaIsOnlyThereWhileCarryingIdleOnAFreePlace)
{
    // The tap area is an object of its own under the body (the body has its own collider).
    auto* areaObject = engine::GameObject::Create("PutDownArea");
    areaObject->GetTransform()->SetParent(cube->GetTransform());
    auto* area = areaObject->AddComponent<CubeheadPutDownHelp>();
    auto* collider = areaObject->AddComponent<engine::BoxCollider2D>();
    auto* place = engine::GameObject::Create("Place")->AddComponent<HandObjectPlaceLightup>();
    // From here one condition changes at a time: empty hands, a box but no place, a free place, an
    // occupied place. Only the third may turn the collider on.
    E().Step();
    EXPECT_FALSE(collider->IsEnabled()) << "empty hands";
    Box* box = MakeBox();
    player->AddToHands(box);
    ASSERT_TRUE(StepFor([&] { return Idle(); }, 2.0));
    // StepFor returns as soon as idle is reached; one more frame lets the area react to it before
    // its collider is read.
    E().Step();
    EXPECT_FALSE(collider->IsEnabled()) << "no place at this vertex";
    map->VerticeAt(map->CurrentPlayerVertice)->HandObjectPlace = place;
    E().Step();
    EXPECT_TRUE(collider->IsEnabled());
    // A bare object without components is enough, so it is having a child that makes the place
    // count as occupied.
    engine::GameObject::Create("Lying")->GetTransform()->SetParent(place->GetTransform());
    E().Step();
    EXPECT_FALSE(collider->IsEnabled()) << "something lies there";

    // Called directly on the area, so the state of the collider plays no part in this tap.
    area->OnMouseClick();
    EXPECT_EQ(Playing(cube), "GRAB_out_box");
    ASSERT_TRUE(StepFor([&] { return Idle(); }, 2.0));
    EXPECT_EQ(box->putDown, 1);
}

TEST_F(CubeheadShellTest, TheVentSpinsAtItsSpeed)
{
    auto* vent = cube->GetGameObject()->GetComponentInChildren<CubeheadVentRotator>();
    ASSERT_TRUE(vent);
    ASSERT_TRUE(vent->Transform);
    vent->RotationSpeed = 90.0f;
    float start = vent->Transform->localEulerAngles().z;
    // At 90 degrees a second each frame adds 1.5 degrees, which makes 90 after 60 frames.
    E().Step(60);
    EXPECT_NEAR(vent->Transform->localEulerAngles().z - start, 90.0f, 0.1f) << "60 frames of 1/60 s";
}

TEST_F(CubeheadShellTest, DistortionFramesStepAtTheirRateAndWithoutTexturesNothingHappens)
{
    auto shader = std::make_shared<engine::Shader>("Distort");
    auto material = engine::Material::Create(shader, "distort");
    // Both helpers get the same material, so a write to it instead of to a copy would show in the
    // last check. The fields are filled before the first step, when the component begins to work
    // with them.
    auto make = [&](size_t frames) {
        auto* o = engine::GameObject::Create("Distort");
        auto* renderer = o->AddComponent<engine::SpriteRenderer>();
        auto* help = o->AddComponent<CubeheadDistortHelp>();
        help->SpriteRenderer = renderer;
        help->MaterialToSet = material;
        help->TargetFPS = 10.0f;
        help->Textures = engine::Array<std::shared_ptr<engine::Texture>>::New(frames);
        for (size_t i = 0; i < frames; ++i)
            help->Textures[i] = std::make_shared<engine::Texture2D>("n" + std::to_string(i), 4, 4);
        return help;
    };
    CubeheadDistortHelp* empty = make(0);
    CubeheadDistortHelp* three = make(3);
    E().Step();
    ASSERT_TRUE(three->OwnMaterial());
    EXPECT_NE(three->OwnMaterial(), material) << "a copy of its own";
    E().AdvanceTime(0.25); // two and a half frames at 10 a second
    EXPECT_EQ(three->Frame(), 2);
    EXPECT_EQ(three->OwnMaterial()->GetTexture("_BumpMap"), three->Textures[2]);
    // About 0.35 s have passed by now, which is three whole frames at 10 a second, and with three
    // textures index 3 becomes 0.
    E().AdvanceTime(0.1);
    EXPECT_EQ(three->Frame(), 0) << "wraps around";
    EXPECT_EQ(empty->Frame(), 0);
    // Without textures the component still has a material of its own, but nothing is written to
    // it.
    EXPECT_EQ(empty->OwnMaterial()->GetTexture("_BumpMap"), nullptr);
    EXPECT_EQ(material->GetTexture("_BumpMap"), nullptr) << "the shared material is left alone";
}

} // namespace
