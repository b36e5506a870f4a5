#pragma once
// The key minigame on the Minigame tab of the hint window, the price of a hint: a lock of 15 teeth,
// five of them correct (two of those make one double tooth), and a key sweeping across them. Every
// correct tooth hit is pushed down and speeds the key up; a wrong one lifts them all again. With all
// correct teeth down the screen the player stands on is solved, and the tab shows that screen's tip
// from then on.
//
// As a puzzle it blocks scene input while enabled; unlike other puzzles, disabling it keeps the
// block (closing the hint page releases it).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/interaction/Puzzle.h"
#include "engine/event/Event.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"
#include "frontend/hud/Minigame.h"
#include "persistence/services/PlaySessionEvents.h"

class BezierSpline;
class HintWindowController;
class Key;
class KeySaver;
class SoundHelperObject;
class VerticeMovementMap;
namespace engine
{
class Image;
}

class KeyMiniGame : public Puzzle
{
    ENGINE_CLASS(KeyMiniGame, Puzzle)

public:
    // Raised when a lock is solved (the play-session log counts it).
    static inline engine::Event<>& OnGameSolved = PlaySessionEvents::KeyGameSolved();

    void OnDisable() override {}
    void OnPointerEnter(engine::PointerEventData&) override {}
    void OnPointerExit(engine::PointerEventData&) override {}

    // Deals a new lock for the current screen; a solved screen shows its tip instead.
    void Initialize();
    // Puts every tooth back to its plain state.
    void Reset();
    // Uses the tooth under the key.
    void OnKeyUsed();
    void OnEnlargeButtonClick();

    // Whether the walk map's screen is solved, by its flag or during this scene's life.
    bool IsSolved(const VerticeMovementMap* map) const;
    // The tooth at `index`, null outside the lock.
    LockTooth* ToothAt(int index) const;
    bool AnyCorrect(bool used) const;
    void Play(const std::string& sound);
    // The pushes of a correct and of a wrong tooth.
    engine::Routine Desize(std::shared_ptr<LockTooth> tooth);
    engine::Routine DesizeIncorrect(std::shared_ptr<LockTooth> tooth);

    std::shared_ptr<::Minigame> Minigame;
    std::string LockToothVisualPrefab;
    engine::Handle<::HintWindowController> HintWindowController;
    engine::Handle<::Key> Key;
    engine::Handle<engine::Transform> Transform;
    engine::Handle<engine::GameObject> Tips;
    engine::Handle<engine::GameObject> LargeTip;
    engine::Handle<engine::Image> TipsImageSmalled;
    engine::Handle<engine::Image> TipsTmageLarge;
    engine::Handle<BezierSpline> AnglesSpline;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<engine::GameObject> SkobeToDisable;
    engine::Handle<engine::GameObject> ButtonToActivate;
    engine::Handle<::KeySaver> KeySaver;

private:
    // The lock has its 15 teeth, each with an animator; otherwise one error line.
    bool LockIsComplete() const;
    void ShowScreen(VerticeMovementMap* map);
    void DrawCorrectTeeth();
    // Pushes the tooth down over 0.1 s; it stays down.
    engine::Routine Push(std::shared_ptr<LockTooth> tooth);

    // Screens solved during this scene's life.
    std::vector<std::pair<engine::Handle<VerticeMovementMap>, bool>> _solvedDict;
    // The teeth carry a deal that must be reset before the next one.
    bool _inited = false;
};
