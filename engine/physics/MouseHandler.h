#pragma once
// The engine's pointer notices on objects with a 2D collider. A component that wants them derives
// from MouseHandler as a second base and overrides the hooks it needs.
//
// Every frame, in the input phase (before Update, after the interface events), the pointer is tested
// against the colliders that the cameras see, deepest camera first, with the point-query winner rule
// of Physics2D.h; the struck collider's object then gets:
//   OnMouseEnter          the frame the pointer comes over it (followed by OnMouseOver),
//   OnMouseOver           every frame the pointer rests over it,
//   OnMouseExit           the frame the pointer leaves it (or it stops being hit),
//   OnMouseDown           when the primary button goes down over it,
//   OnMouseDrag           every frame the button stays down after a press on it,
//   OnMouseUp             when the button comes up after a press on it, wherever the pointer is,
//   OnMouseUpAsButton     just before that OnMouseUp, when the release is over the same object.
// Notices go to every component of that object implementing MouseHandler (disabled ones too, as
// messages do). They ignore interface elements above the collider and the cursor's visibility; game
// code that needs either asks the event system or the cursor itself. Colliders on the layer
// "Ignore Raycast" are never struck.

namespace engine
{

class MouseHandler
{
public:
    virtual ~MouseHandler() = default;
    virtual void OnMouseEnter() {}
    virtual void OnMouseOver() {}
    virtual void OnMouseExit() {}
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
};

} // namespace engine
