#pragma once
// The gameplay scene of GameplayFixture with the player's two bodies from their templates
// (content/templates/Player/Girl.json and Cubehead.json, skeletons "girl" and "cubehead"), and a
// journal of every animation that starts on track 0 of either body.

#include <string>
#include <vector>

#include "core/character/CubeheadShell.h"
#include "core/character/GirlShell.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/core/support/GameplayFixture.h"

class BodiesFixture : public GameplayFixture
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs once the engine and the scene exist, before the bodies are made.
    virtual void BeforeBodies() {}

    // Makes the cube head the current form (as a finished switch leaves it).
    void BecomeCube();
    // The body's current animation on track 0 ("" when none).
    static std::string Playing(PlayerShell* body) { return body->CurrentAnimationName(); }
    // Steps until the body plays `animation` on track 0; false after `seconds`.
    bool StepUntilPlaying(PlayerShell* body, const std::string& animation, double seconds = 5.0);
    // Steps until `done`; false after `seconds` of game time.
    bool StepFor(const std::function<bool()>& done, double seconds);
    // Sound names the body's sound helper was asked for, from the `from`-th request on.
    std::vector<std::string> Sounds(PlayerShell* body, size_t from = 0) const;
    // Makes edge 1 (vertices 1 and 2) a ladder rising steeply from vertex 1.
    void MakeLadderOnSecondEdge();

    GirlShell* girl = nullptr;
    CubeheadShell* cube = nullptr;
    // "girl: <animation>" / "cube: <animation>" for every start on track 0, in order.
    std::vector<std::string> starts;
};
