#pragma once
// The cube head's body: the form that lifts, carries and sets down big objects. It walks (with
// legs that morph for ladders), turns, idles, acts, uses the hint device, takes the effect items
// dropped on it, and its skeleton's events hand the carried object between floor and hands, flip
// its facing, sound its steps and give the player control back.
//
// Scene data besides the PlayerShell fields: "InHandsTransform" (where a carried object hangs).

#include "core/character/PlayerShell.h"

class InventoryOnFloorObject;

class CubeheadShell : public PlayerShell
{
    ENGINE_CLASS(CubeheadShell, PlayerShell)

public:
    // Start-up: the branches loop on track 5; hidden while the player is the girl.
    void Start() override;
    // A tap while effects are on clears them; otherwise, with empty hands, the body's tap.
    void OnMouseClick() override;
    bool OnDropObject(InventoryObjectRef item) override;

    void HandleAnimationCall(const std::string& key, bool toAnimator, float deltaAnim) override;
    void HandleEvent(engine::TrackEntry* entry, const engine::SkeletonEvent& e) override;
    void HandleComplete(engine::TrackEntry*) override {}
    void HandleInterrupt(engine::TrackEntry* entry) override;
    void HandleStart(engine::TrackEntry*) override {}

    // ---- table handlers (bound by name in scene data) ----
    void HandleTurnAroundComplete(engine::TrackEntry* entry);
    void HandleGrabOutComplete(engine::TrackEntry* entry);
    void HandleLongIdleIntroComplete(engine::TrackEntry* entry);
    void HandleShortMiddleIdleComplete(engine::TrackEntry* entry);
    void HandleLadderMorphingIn(engine::TrackEntry* entry);
    void HandleLadderMorphingOut(engine::TrackEntry* entry);
    void HandleLevel1_0CantGet(engine::TrackEntry* entry);
    void HandleThingUpStarted(engine::TrackEntry* entry);
    void HandleThingDownStarted(engine::TrackEntry* entry);
    void HandleThinkingStarted(engine::TrackEntry*) { PlaySound("thinking"); }
    void HandleIdleMicroStarted(engine::TrackEntry*) { PlaySound("idlemicro", 1, 2); }
    void HandleIdleShortStarted(engine::TrackEntry*) { PlaySound("idleshort"); }
    void HandleStairsInStarted(engine::TrackEntry* entry);
    void HandleStairsStarted(engine::TrackEntry*) { PlayLoop("stairs", true); }
    void HandleStairsOutStarted(engine::TrackEntry* entry);
    void HandleStairsTurnStarted(engine::TrackEntry* entry);
    void HandleTurnStarted(engine::TrackEntry*) { PlaySound("turn"); }

    // Animations the body plays by name.
    static constexpr const char* Branches = "00 - branches";
    static constexpr const char* LadderMorphIn = "02 - LADDER_LEGS_MORPHING_in";
    static constexpr const char* LadderMorphOut = "02 - LADDER_LEGS_MORPHING_out";
    static constexpr const char* LadderUp = "02 - LADDER_UP";
    static constexpr const char* LadderDown = "02 - LADDER_DOWN";
    static constexpr const char* LadderTurn = "02 - LADDER_TURN";
    static constexpr const char* Action = "10 - action";
    static constexpr const char* PipBoyOut = "13 - pip-boy-out";
    static constexpr const char* LongIdleLoop = "01 - idle(long)_loop";
    // Events of the lift and set-down animations at which the object changes hands.
    static constexpr const char* SwapEvent = "thing_podmena";
    static constexpr const char* GrabSwapEvent = "GRAB_thing_podmena";

    engine::Handle<engine::Transform> InHandsTransform;

protected:
    void ReportMissingKey(const std::string& key) const override;
    PlayerShell* OtherBody() const override;
    bool TurnStillPlaysForHandOver() const override;
    void OnTurnHandOver() override;
    void MoveRule(bool toAnimator) override;
    const char* LadderClimb(bool down) const override { return down ? LadderDown : LadderUp; }

private:
    InventoryOnFloorObject* Carried() const;
    void FalseRule();
    void ActionRule();
    void TurnRule();
    void IdleRule();
    bool PlayingLadderClimb() const { return Playing(LadderUp) || Playing(LadderDown); }
    // Holds the player still while the legs change for a ladder.
    void MorphLegs(const char* animation);

    bool _destroyNextHandsObj = false;
};
