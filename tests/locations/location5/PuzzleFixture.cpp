/*
 * Assembles the animals puzzle from its parts and starts it in whatever state a test asks for.
 * SetUp makes the top map; Build then creates levers, saved positions, places, baskets and
 * elevator, and last the animals that point to all of them. Levers and animals stay inactive until
 * the wiring is done, so they wake with the restored values in place. Tests call Build once,
 * before they use any of the puzzle's pointers.
 */
#include "tests/locations/location5/PuzzleFixture.h"

namespace location5_tests
{

void PuzzleFixture::SetUp()
{
    Location5Fixture::SetUp();
    top = MakeMap("TopMap");
}

std::vector<Anim> PuzzleFixture::AnimalAnimations()
{
    // Goat, carrot and wolf share this one list, each clip 0.3 s long, so waits on an animal's
    // clip stay short.
    std::vector<Anim> a;
    for (const char* name : {"idle", "fall", "idle_sniff", "smack", "attention", "attention+turn", "eat", "eat2",
                             "idle_desire", "idle1", "idle2_smack", "slot_desire", "slot_idle", "slot_attention",
                             "slot_attention_turn", "slot_doom", "doom3", "Fall", "idle_pos_3", "Fall_pos_3",
                             "Fall_pos_4_5_6", "cube_grab_pos2", "cube_grab_pos6", "being dragged",
                             "cube_grab_idle_walk_turn_decline", "cube_put_pos2_pos6"})
        a.emplace_back(name, 0.3f);
    return a;
}

void PuzzleFixture::Build(std::array<bool, 3> leversUp, int goatState, int carrotState, int wolfState, bool wolfFreed)
{
    engine::GameObject* lo = Held("Levers");
    levers = lo->AddComponent<L5::Levers>();
    levers->BasketToLever = engine::Array<int>::Of({0, 2});
    // The arrays get their full length here because the loop below assigns by index.
    levers->HandObjectPlaces = engine::Array<engine::Handle<L5::Basket>>::New(3);
    SetField(levers, "_leverUp", engine::Array<bool>::Of({leversUp[0], leversUp[1], leversUp[2]}));
    helper = engine::GameObject::Create("SaveHelper52")->AddComponent<L5::SaveHelper52>();
    helper->Baskets = engine::Array<engine::Handle<HandObjectPlaceLightup>>::New(3);
    helper->GoatState = goatState;
    helper->CarrotState = carrotState;
    helper->WolfState = wolfState;
    helper->Appear = wolfFreed;
    for (int i = 0; i < 3; ++i)
    {
        auto* s = engine::GameObject::Create("Start" + std::to_string(i))->AddComponent<HandObjectPlaceLightup>();
        s->ConnectedToEdge = top->EdgeAt(0);
        starts[static_cast<size_t>(i)] = s;
        auto* b = engine::GameObject::Create("Basket" + std::to_string(i))->AddComponent<L5::Basket>();
        b->Index = i;
        // Baskets 0 and 1 hang on edge 0 of the lower map, basket 2 on edge 1.
        b->ConnectedToEdge = map->EdgeAt(i == 2 ? 1 : 0);
        baskets[static_cast<size_t>(i)] = b;
        levers->HandObjectPlaces[static_cast<size_t>(i)] = b;
        helper->Baskets[static_cast<size_t>(i)] = b;
    }
    elevator = engine::GameObject::Create("Elevator")->AddComponent<L5::ElevatorWithPal>();
    // Animal() copies the levers, helper and elevator pointers, so these three lines must follow
    // their creation; earlier they would pass on nulls.
    goat = Animal<L5::Goat>("Goat", starts[0]);
    carrot = Animal<L5::Carrot>("Carrot", starts[1]);
    wolf = Animal<L5::Wolf>("Wolf", starts[2]);
    // The chain is wolf, goat, carrot; the carrot gets nothing to eat.
    goat->ObjectToEat = carrot;
    wolf->ObjectToEat = goat;
    // The correct baskets run opposite to the start places: goat 0 to 2, carrot 1 to 1, wolf 2 to
    // 0.
    goat->CorrectBasket = baskets[2];
    carrot->CorrectBasket = baskets[1];
    wolf->CorrectBasket = baskets[0];
    // The levers wake before the animals that refer to them.
    lo->SetActive(true);
    for (L5::HandObjects* a : std::initializer_list<L5::HandObjects*>{goat, carrot, wolf})
        a->GetGameObject()->SetActive(true);
    // The player begins on the top map; a test about the lower one switches CurrentMap itself.
    input->CurrentMap = top;
    Frames(1);
}

} // namespace location5_tests
