/*
 * Instantiates the location's object templates by path and checks that each carries the expected
 * component with its key references filled. The helper turns a path into a component pointer, and
 * the test ends by requiring a log free of errors and warnings, which covers all the templates
 * created before it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/audio/SoundHelperObject.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneManager.h"
#include "locations/location1_prime/BackpipesSlot.h"
#include "locations/location1_prime/LotusLeaf.h"
#include "locations/location1_prime/ModalNextPage.h"
#include "locations/location1_prime/SnailClimber.h"
#include "locations/location1_prime/Symbol.h"
#include "locations/location1_prime/TuningForkPart.h"
#include "tests/support/EngineTest.h"

namespace
{

class Location1PrimeTemplatesTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Creates the scene before any template is instantiated.
        E().Scenes().CreateScene("Templates");
    }

    // EXPECT_NE does not stop the test, so a missing template is reported with its path and then
    // returned as null, as is a missing component. Callers must assert before they use the
    // pointer.
    template <class C>
    C* Make(const std::string& path)
    {
        engine::GameObject* o = E().Scenes().Instantiate("Location1_/" + path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<C>() : nullptr;
    }
};

TEST_F(Location1PrimeTemplatesTest, EveryTemplateCarriesItsClassWithoutAnError)
{
    auto* rune = Make<Location1_::Symbol>("Rune");
    ASSERT_NE(rune, nullptr);
    EXPECT_NE(rune->Collider.Get(), nullptr);
    EXPECT_NE(rune->SoundHelper.Get(), nullptr);
    auto* slot = Make<Location1_::BackpipesSlot>("BagpipeSlot");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetTransform()->childCount(), 3u) << "the snail switches three child colliders off";
    // Nothing reads this pointer afterwards, so a non-fatal check is enough here.
    EXPECT_NE(Make<Location1_::TuningForkPart>("Prong"), nullptr);
    auto* leaf = Make<Location1_::LotusLeaf>("LotusLeaf");
    ASSERT_NE(leaf, nullptr);
    // The instance must bear the bare template name, without the folder prefix.
    EXPECT_EQ(leaf->GetGameObject()->Name(), "LotusLeaf");
    EXPECT_NE(Make<Location1_::ModalNextPage>("PageButton"), nullptr);
    auto* creature = Make<Location1_::SnailClimber>("ClickCreature");
    ASSERT_NE(creature, nullptr);
    EXPECT_NE(creature->SoundHelper.Get(), nullptr);
    // Checked last, so that messages logged while creating any of the six templates count.
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Warning), 0u);
}

} // namespace
