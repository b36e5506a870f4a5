/*
 * Follows floor items from the click through the walk to the inventory or the hands, and back down
 * onto a place that can hold them. Floor makes an item lying on edge 1, either small or to be
 * carried in the hands, and the tests click it, use it or put it down and let the engine run. What
 * happened is read from the item's flags, the player's hands and inventory, and the broadcasts and
 * sounds recorded on the way. Time is game time, so the time scale and the length of each advance
 * decide what has happened by a given check.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/audio/SoundHelperObject.h"
#include "core/inventory/HandObjectPlaceLightup.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "tests/core/support/GameplayFixture.h"
#include "tests/support/EventProbe.h"

using engine::GameObject;

namespace
{

int CountOf(const std::vector<std::string>& list, const std::string& what)
{
    return static_cast<int>(std::count(list.begin(), list.end(), what));
}

class FloorItemTest : public GameplayFixture
{
protected:
    // The item starts inactive and each has its own InventoryObject, even when two share a key.
    // The big flag decides whether it is carried in the hands or goes to the inventory.
    InventoryOnFloorObject* Floor(const std::string& key, bool big)
    {
        auto* item = AddInteractable<InventoryOnFloorObject>(key, 1, 0.5f, false);
        item->InventoryObject = std::make_shared<InventoryObject>();
        item->InventoryObject->Key = key;
        item->InventoryObject->HandObject = big;
        return item;
    }
};

TEST_F(FloorItemTest, TheGirlCannotLiftABigItemAndDoesNotWalk)
{
    auto* girlSounds = GameObject::Create("GirlSounds")->AddComponent<SoundHelperObject>();
    // The girl gets a sound object of her own, so the count below holds only what was requested
    // through it.
    player->GirlSoundObject = girlSounds;
    auto* crate = Floor("crate", true);
    E().Step();
    crate->OnMouseClick();
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);
    EXPECT_FALSE(crate->Active);
    EXPECT_NE(std::find(Broadcasts().begin(), Broadcasts().end(), "cantlift"), Broadcasts().end());
    EXPECT_EQ(CountOf(girlSounds->Requested(), "power"), 1);
}

TEST_F(FloorItemTest, ASmallItemJoinsTheInventoryAfterItsDelayInGameTime)
{
    auto* coin = Floor("coin", false);
    coin->GetTransform()->SetPosition({2, 0}); // at its vertex: no turn to face it
    coin->CanBeTakenBy = PlayerState::DontCare;
    coin->ToDestroyTimeIfGirl = 1.5f;
    testing_support::EventProbe joined(coin->OnDestroyCallback);
    E().Step();
    coin->OnMouseClick();
    // The item began inactive; the click has activated it because its taker fits. Asserted here,
    // as without it no walk would start and the wait below would run its full 600 frames.
    ASSERT_TRUE(coin->Active);
    // Usable goes false as soon as the item is taken, while it joins the inventory only after the
    // delay, so this marks the start of the 1.5.
    ASSERT_TRUE(E().StepUntil([&] { return !coin->Usable; }, 600)) << "the walk arrives and takes the item";
    EXPECT_NE(std::find(Broadcasts().begin(), Broadcasts().end(), "take"), Broadcasts().end());

    engine::Time::SetTimeScale(0.0f);
    E().Step(200);
    EXPECT_EQ(player->PlayerInventory->InventoryObjects.Length(), 0u) << "the delay stands still while paused";
    engine::Time::SetTimeScale(1.0f);
    // Time runs again from where the pause left it: 1.0 is short of the 1.5 delay, and the 0.6
    // further down brings it to 1.6, past it.
    E().AdvanceTime(1.0);
    EXPECT_EQ(player->PlayerInventory->InventoryObjects.Length(), 0u);
    E().AdvanceTime(0.6);
    ASSERT_EQ(player->PlayerInventory->InventoryObjects.Length(), 1u);
    EXPECT_FALSE(coin->GetGameObject()->ActiveSelf());
    // Both handlers ran once, and only one is still subscribed afterwards.
    EXPECT_EQ(joined.leaving, 1);
    EXPECT_EQ(joined.staying, 1);
    EXPECT_EQ(coin->OnDestroyCallback.Count(), 1u);
}

TEST_F(FloorItemTest, AnItemForTheCubeHeadRefusesTheGirl)
{
    auto* coin = Floor("coin", false);
    coin->CanBeTakenBy = PlayerState::CubeHead;
    E().Step();
    coin->OnMouseClick();
    EXPECT_FALSE(coin->Active);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle) << "an inactive object gets no use walk";
    EXPECT_EQ(FalseGestures(), 1);
    // Calling OnUse directly skips the click, so the use has to make the same test of the taker
    // itself. It refuses with a second gesture.
    coin->OnUse();
    EXPECT_EQ(FalseGestures(), 2);
    EXPECT_TRUE(coin->Usable) << "nothing taken";
}

TEST_F(FloorItemTest, PutOnFloorStacksNewcomersInFrontAndKeepsAnItemWithoutHolderWhereItIs)
{
    auto* place = AddInteractable<HandObjectPlaceLightup>("Place", 0, 0.2f);
    auto* holder = GameObject::Create("Holder");
    // The place has a holder for "crate" only, so the barrel has nowhere to go.
    place->KeyToObjectHolder.dictionary().Set("crate", holder->GetTransform());
    auto* first = Floor("crate", true);
    auto* second = Floor("crate", true);
    auto* stray = Floor("barrel", true);
    engine::Transform* strayParent = GameObject::Create("Shelf")->GetTransform();
    // Gives the stray a parent to lose, so that a put-down which detached it would be noticed.
    stray->GetTransform()->SetParent(strayParent);
    E().Step();

    first->PutOnFloor(place);
    second->PutOnFloor(place);
    EXPECT_EQ(first->GetTransform()->parent(), holder->GetTransform());
    EXPECT_EQ(first->GetTransform()->localPosition().z, 0.0f);
    // One item is already in the holder, so the second is moved by one step of -0.0001; the first
    // stayed at 0.
    EXPECT_FLOAT_EQ(second->GetTransform()->localPosition().z, -0.0001f);
    // The item takes over the place's edge 0 in exchange for its own edge 1, so later walks lead
    // to where it now lies.
    EXPECT_EQ(second->ConnectedToEdge.Get(), place->ConnectedToEdge.Get());
    EXPECT_EQ(second->ConnectedToPlace.Get(), place);

    stray->PutOnFloor(place);
    EXPECT_EQ(stray->GetTransform()->parent(), strayParent);
    // Without a holder the put-down changes nothing: no place is linked and the item can still be
    // used.
    EXPECT_EQ(stray->ConnectedToPlace.Get(), nullptr);
    EXPECT_TRUE(stray->Usable);
    EXPECT_TRUE(Logs().ContainsSubstring("no holder for \"barrel\""));
}

TEST_F(FloorItemTest, APlaceGlowsWhileAFittingObjectIsCarriedOnItsScreen)
{
    auto shader = std::make_shared<engine::Shader>("Glow");
    auto material = engine::Material::Create(shader, "Glow");
    auto* place = AddInteractable<HandObjectPlaceLightup>("Place", 0, 0.2f);
    place->BaseMaterial = material;
    auto* ignoring = AddInteractable<HandObjectPlaceLightup>("Ignoring", 1, 0.2f);
    // This place is on the same screen and differs in having the carried key on its ignore list,
    // which must keep it dark.
    ignoring->ToIgnore = engine::Array<std::string>::Of({"crate"});
    auto* crate = Floor("crate", true);
    E().Step();
    EXPECT_FLOAT_EQ(material->GetColor("_Color").a, 0.0f);

    player->ObjectInHands = crate;
    // Time for the fade to reach its end. The alpha is compared with >= here and <= below because
    // a fade step may carry it past 1 or 0.
    E().AdvanceTime(0.6);
    EXPECT_TRUE(place->Glowing());
    EXPECT_GE(material->GetColor("_Color").a, 1.0f);
    EXPECT_FALSE(ignoring->Glowing());

    player->ObjectInHands = nullptr;
    E().AdvanceTime(0.6);
    EXPECT_FALSE(place->Glowing());
    EXPECT_LE(material->GetColor("_Color").a, 0.0f);
}

TEST_F(FloorItemTest, APlaceTellsEveryHandlerOfAPutDownAndKnowsItsMap)
{
    auto* place = AddInteractable<HandObjectPlaceLightup>("Place", 0, 0.2f);
    // Has no edge, so there is no map to find and null is the answer.
    auto* loose = GameObject::Create("Loose")->AddComponent<HandObjectPlaceLightup>();
    auto* crate = Floor("crate", true);
    E().Step();
    EXPECT_EQ(place->ConnectedToMap(), map);
    EXPECT_EQ(loose->ConnectedToMap(), nullptr);

    testing_support::EventProbe used(place->OnUseAction);
    place->OnUse();
    EXPECT_EQ(used.staying, 0) << "empty hands put nothing down";

    player->ObjectInHands = crate;
    place->OnUse();
    // The hands are filled again before the second use, because a use with empty hands does not
    // raise the event.
    player->ObjectInHands = crate;
    place->OnUse();
    // Over two put-downs the leaving handler runs once and the staying one twice, so a handler
    // that drops out does not cost the other its call.
    EXPECT_EQ(used.leaving, 1);
    EXPECT_EQ(used.staying, 2);
    EXPECT_EQ(CountOf(Broadcasts(), "grab_out"), 2);
}

} // namespace
