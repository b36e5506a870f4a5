#pragma once
// The headless input device: tests and scripted runs drive the game through it exactly as a player
// would. Every call changes what the next sampled frame sees:
//
//   auto& in = InputSystem::Get().Scripted();
//   in.MovePointer({400, 300});
//   in.PressPointer();      // next frame: pressed this frame and held; held on later frames
//   engine.Step();
//   in.ReleasePointer();    // next frame: released this frame
//
// Click/TapKey hold for exactly one frame and release on the frame after. A press released before
// any frame sampled it still shows for one frame, so no scripted press is ever lost.

#include <set>
#include <vector>

#include "engine/input/InputDevice.h"

namespace engine
{

class ScriptedInput final : public InputDevice
{
public:
    InputSample Sample() override;

    // ---- pointer (pixels, origin bottom-left) ----
    void MovePointer(Vector2 position) { _state.pointerPosition = position; }
    Vector2 PointerPosition() const { return _state.pointerPosition; }
    void PressPointer(int button = 0);
    void ReleasePointer(int button = 0);
    // Moves there, holds for one frame, releases on the next.
    void Click(Vector2 position, int button = 0);
    void SetPointerPresent(bool present) { _state.pointerPresent = present; }

    // ---- touches ----
    void TouchBegin(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchEnd(int fingerId);
    // Down for one frame, lifted on the next.
    void Tap(int fingerId, Vector2 position);

    // ---- wheel: counts for the next sampled frame only, summed over calls ----
    void Scroll(Vector2 delta) { _state.scrollDelta += delta; }
    void Scroll(float vertical) { Scroll({0.0f, vertical}); }

    // ---- keys ----
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    // Down for one frame, released on the next.
    void TapKey(KeyCode key);

    // Lets go of everything at once (buttons, touches, keys).
    void ReleaseAll();

private:
    InputSample _state;
    std::set<int> _buttonsUnsampled, _buttonsReleaseAfter;
    std::set<int> _touchesUnsampled, _touchesReleaseAfter;
    std::set<KeyCode> _keysUnsampled, _keysReleaseAfter;
};

} // namespace engine
