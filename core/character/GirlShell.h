#pragma once
// The girl's body: walks (ladders upright), turns, idles, acts, thinks in bubbles and uses the hint
// device; her skeleton's events flip her facing, sound her steps, move her in depth and give the
// player control back. She carries no big objects and takes only the mask effect.
//
// Scene data besides the PlayerShell fields: "JumpAnimationsToTimeWait" ({"keys", "values"}: a jump
// animation's name to the seconds place hopping waits in it).

#include "core/character/PlayerShell.h"
#include "engine/collections/StringToFloatDictionary.h"

class GirlShell : public PlayerShell
{
    ENGINE_CLASS(GirlShell, PlayerShell)

public:
    void Start() override;
    bool OnDropObject(InventoryObjectRef item) override;

    void HandleAnimationCall(const std::string& key, bool toAnimator, float deltaAnim) override;
    void HandleEvent(engine::TrackEntry* entry, const engine::SkeletonEvent& e) override;
    void HandleComplete(engine::TrackEntry*) override {}
    void HandleInterrupt(engine::TrackEntry* entry) override;
    // A turn animation started some other way than by the "turn" key still counts as a turn.
    void HandleStart(engine::TrackEntry* entry) override;

    // ---- table handlers (bound by name in scene data) ----
    void HandleTurnAroundComplete(engine::TrackEntry* entry);
    void HandleDeclineComplete(engine::TrackEntry* entry);
    void HandleLevel1_0ClickOnMeComplete(engine::TrackEntry* entry);
    void HandleCopterInFall(engine::TrackEntry*) {}
    void HandleLongIdleIntroComplete(engine::TrackEntry* entry);
    void HandleShortMiddleIdleComplete(engine::TrackEntry* entry);
    void HanldeIdleMiddleInterrupted(engine::TrackEntry* entry);
    void HandleIdleMicroStarted(engine::TrackEntry* entry);
    void HandleThinkingStarted(engine::TrackEntry*) { PlaySound("thinking", 1, 2); }
    void HandleIdleShortStarted(engine::TrackEntry*) { PlaySound("idleshort", 1, 2); }
    void HandleStairsTurnStarted(engine::TrackEntry*) { PlaySound("stairs_turn"); }

    // Animations the body plays by name.
    static constexpr const char* LadderUp = "02 - walk_LADDER_UP";
    static constexpr const char* LadderDown = "02 - walk_LADDER_DOWN";
    static constexpr const char* LadderUpToDown = "02 - walk_LADDER_UP_TO_DOWN";
    static constexpr const char* LadderDownToUp = "02 - walk_LADDER_DOWN_TO_UP";
    static constexpr const char* TurnAround = "05 - turn_around";
    static constexpr const char* Action = "07 - action";
    static constexpr const char* PipBoyOut = "11 - pip-boy-out";
    static constexpr const char* Idle = "01 - idle";
    static constexpr const char* LongIdleLoop = "21 - idle_long_loop";

    engine::StringToFloatDictionary JumpAnimationsToTimeWait;

protected:
    void ReportMissingKey(const std::string& key) const override;
    PlayerShell* OtherBody() const override;
    bool TurnStillPlaysForHandOver() const override { return Playing(TurnAround); }
    void OnTurnHandOver() override {}
    void MoveRule(bool toAnimator) override;
    const char* LadderClimb(bool down) const override { return down ? LadderDown : LadderUp; }

private:
    void TurnRule();
    engine::Routine IdleMicro();
};
