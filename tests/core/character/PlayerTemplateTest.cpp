// The player template as a scene uses it: controller, both bodies and the puff wired together.

#include <gtest/gtest.h>

#include "core/audio/SoundHelperObject.h"
#include "core/character/CubeheadShell.h"
#include "core/character/GirlShell.h"
#include "core/character/PlayerCharacter.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/support/EngineTest.h"

namespace
{

using PlayerTemplateTest = testing_support::EngineTest;

// The test sets none of the links itself, so a click on the girl's body reaches the controller
// only through the template's own wiring.
TEST_F(PlayerTemplateTest, ThePlayerComesWithItsBodiesAndTheirTapSwitchesTheFormUnderThePuff)
{
    E().Scenes().CreateScene("Player");
    engine::GameObject* o = E().Scenes().Instantiate("Player/Player");
    ASSERT_TRUE(o);
    auto* player = o->GetComponent<PlayerCharacter>();
    // Stops the test here if a link is missing, since the lines below dereference them.
    ASSERT_TRUE(player && player->GirlShell && player->CubeHeadShell && player->PoofAnimator && player->SoundHelper);
    EXPECT_EQ(player->GirlShell->PlayerCharacter.Get(), player);
    EXPECT_EQ(player->CubeHeadShell->PlayerCharacter.Get(), player);
    // One frame lets start-up run; only after it is the unused cube body expected to be inactive.
    E().Step();
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u);
    EXPECT_FALSE(player->CubeHeadShell->GetGameObject()->ActiveSelf());
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);

    player->GirlShell->OnMouseClick();
    EXPECT_EQ(player->PoofAnimator->GetAnimationState()->GetCurrent(0)->AnimationName(), "animation");
    EXPECT_EQ(player->SoundHelper->Requested(), (std::vector<std::string>{"poof_to_cube"}));
    // Idle alone is not enough: CanSwitch must be back too before the switch counts as finished,
    // and only then are the bodies compared.
    ASSERT_TRUE(E().StepUntil([&] { return player->CurrentStateID() == StateID::PlayerIdle && player->CanSwitch; }, 120));
    EXPECT_EQ(player->CurrentPlayerState(), PlayerState::CubeHead);
    EXPECT_TRUE(player->CubeHeadShell->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(player->GirlShell->GetGameObject()->ActiveSelf());
}

} // namespace
