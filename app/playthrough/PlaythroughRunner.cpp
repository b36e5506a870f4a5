/*
 * Plays a script against the running engine by feeding the scripted input and stepping frames,
 * then reports each step. Run takes the steps in order and hands each to Execute, which calls
 * itself for the bodies of If and Repeat. Pointer steps first turn a named object or a coordinate
 * into a screen point, then move, press and release there with frames in between, since the game
 * reacts only while frames pass. MarkAction sets the starting point from which conditions count
 * log lines, sounds and checkpoints, so it has to come before the action it measures. Failures
 * travel back as a false result with a text, and _failed remembers the innermost step.
 */
#include "app/playthrough/PlaythroughRunner.h"

#include "core/input/PointerHits.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/character/PlayerShell.h"
#include "core/input/PointerHits.h"
#include "core/inventory/InventoryObjectUI.h"
#include "core/inventory/InventoryUIManager.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/EventSystem.h"
#include "engine/interface/PointerEventData.h"
#include "engine/interface/RectTransform.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Instance.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "frontend/cutscenes/SpeechBubbleBig.h"
#include "persistence/save/SaveLoadMenu.h"

namespace playthrough
{

using engine::GameObject;
using engine::Vector2;

namespace
{

engine::ScriptedInput& In() { return engine::InputSystem::Get().Scripted(); }

std::string Number(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Parents are tested before their children, so of several objects with one name the first in scene
// order wins. An object about to be destroyed hides everything beneath it, and found is written
// only on a match.
bool Visit(GameObject* o, const std::string& name, GameObject*& found)
{
    if (o->IsDestroyPending())
        return false;
    if (o->Name() == name)
    {
        found = o;
        return true;
    }
    for (engine::Transform* child : o->GetTransform()->Children())
        if (Visit(child->GetGameObject(), name, found))
            return true;
    return false;
}

// The first object, depth first, whose path is `path`, given that the path of o's parent and a "/"
// make up its first `at` characters: a subtree whose root's path does not begin `path` is skipped,
// so no object's path is built.
bool VisitPath(GameObject* o, const std::string& path, size_t at, GameObject*& found)
{
    if (o->IsDestroyPending())
        return false;
    const std::string& name = o->Name();
    // The start position is never past the end of the path, which compare would answer with an
    // exception: a child is visited only after a "/" was seen at end, so end + 1 is at most the
    // path's length.
    if (path.compare(at, name.size(), name) != 0)
        return false;
    const size_t end = at + name.size();
    if (end == path.size())
    {
        found = o;
        return true;
    }
    // A name that is merely the beginning of a path part is turned away here. For "Room/Door", a
    // root called "Roo" passes the comparison, but the next character is "m".
    if (path[end] != '/')
        return false;
    // When siblings share a name, a branch without the rest of the path does not end the search;
    // the next sibling of that name is tried.
    for (engine::Transform* child : o->GetTransform()->Children())
        if (VisitPath(child->GetGameObject(), path, end + 1, found))
            return true;
    return false;
}

// Where a player taps a clickable collider: its middle, unless another clickable object in front
// (the player's own body standing on the object's spot) takes the taps there; then the first point
// of a grid over the collider, row by row from the middle outwards, where the object itself is hit.
Vector2 VisiblePartOf(GameObject& o, const engine::Collider2D& c)
{
    const engine::Rect b = c.bounds();
    const Vector2 middle = b.center();
    const int clickable = PointerHits::LayerMask("Clickable");
    // If nothing clickable is hit at the middle, or the object itself is, no search is needed. The
    // grid is walked only when some other object takes the hit.
    GameObject* front = PointerHits::HitAt(middle, clickable);
    if (!front || front == &o)
        return middle;
    constexpr int kSteps = 4; // 9 x 9 points
    for (int dy = 0; dy <= kSteps; ++dy)
        for (int sy : {1, -1})
            for (int dx = 0; dx <= kSteps; ++dx)
                for (int sx : {1, -1})
                {
                    // The steps are ninths of the width and height, so the furthest points lie 4/9
                    // from the middle and stay inside the bounds. With a width of 9 the offsets
                    // run from -4 to 4.
                    const float step = 1.0f / (2.0f * kSteps + 1.0f);
                    Vector2 q{middle.x + static_cast<float>(sx * dx) * b.width * step,
                              middle.y + static_cast<float>(sy * dy) * b.height * step};
                    // The grid spans the bounding box, which can be larger than the collider's
                    // shape, so a point has to lie on the shape as well as be hit first.
                    if (c.OverlapPoint(q) && PointerHits::HitAt(q, clickable) == &o)
                        return q;
                }
    // With no free point on the grid the middle is still returned, and a tap there goes to
    // whatever is in front.
    return middle;
}

// The camera that sees an object: its canvas's (none for an overlay canvas, whose world units are
// screen pixels), else the main camera. `interface` tells which of the two it is.
const engine::Camera* ViewOf(GameObject& o, bool& interface)
{
    // A null camera has two meanings: with interface true it is an overlay canvas and world units
    // are pixels, with interface false there is no main camera. Callers have to tell them apart
    // before calling ToScreen, which takes null as the first.
    interface = false;
    if (o.GetComponent<engine::RectTransform>())
        if (auto* canvas = o.GetComponentInParent<engine::Canvas>())
        {
            interface = true;
            return canvas->EventCamera();
        }
    return engine::Camera::main();
}

Vector2 ToScreen(const engine::Camera* camera, engine::Vector3 world)
{
    return camera ? camera->WorldToScreenPoint(world).XY() : world.XY();
}

// The item's panel slot is where a player sees it: active, and its middle inside the screen.
bool SlotOnScreen(GameObject& slot, Vector2& screen)
{
    if (!slot.ActiveInHierarchy())
        return false;
    bool interface = false;
    const engine::Camera* camera = ViewOf(slot, interface);
    if (!interface && !camera)
        return false;
    engine::Vector3 middle = slot.GetTransform()->position();
    // A rectangle's position is its pivot, which may sit at an edge or corner. The centre is
    // therefore taken in local space and transformed, so the slot's scale and rotation count too.
    if (auto* rect = slot.GetComponent<engine::RectTransform>())
    {
        Vector2 c = rect->rect().center();
        middle = slot.GetTransform()->TransformPoint({c.x, c.y, 0.0f});
    }
    // The point is written before the screen test, so it can hold a value even when the result is
    // false.
    screen = ToScreen(camera, middle);
    engine::Rect display{0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                         static_cast<float>(engine::Screen::height())};
    return display.Contains(screen);
}

} // namespace

Runner::Runner(engine::Engine& engine, std::ostream& out) : _engine(engine), _out(out)
{
    // The sink captures this runner and gathers lines for the log conditions. It must not outlive
    // the runner, which is why the destructor removes it.
    _sink = engine::Log::AddSink([this](const engine::LogLine& line) { _log.push_back(line.text); });
}

Runner::~Runner()
{
    engine::Log::RemoveSink(_sink);
    // A run that ends with the pointer down leaves nothing held for whoever drives the input next.
    if (_pointerDown)
        In().ReleaseAll();
}

// A "/" in the text makes it a path, otherwise it is a plain name. Names and full paths take the
// first match in scene order; the fallback for moved objects accepts a single match only, and a
// plain name has no fallback.
GameObject* Runner::FindObject(const std::string& nameOrPath)
{
    bool byPath = nameOrPath.find('/') != std::string::npos;
    GameObject* found = nullptr;
    for (engine::Scene* scene : engine::SceneManager::Get().AllScenes())
        for (GameObject* root : scene->RootObjects())
            if (byPath ? VisitPath(root, nameOrPath, 0, found) : Visit(root, nameOrPath, found))
                return found;
    if (!byPath)
        return nullptr;
    // The game may have moved the object under another root (a restore keeps a player that was
    // moved to the root under its scene parent): a path that names the end of exactly one object's
    // path finds that object.
    const std::string tail = "/" + nameOrPath;
    GameObject* match = nullptr;
    int matches = 0;
    std::function<void(GameObject*)> visit = [&](GameObject* o)
    {
        if (o->IsDestroyPending())
            return;
        // Unlike VisitPath, this pass builds the path of each object it visits, so it costs more
        // and runs only after the exact search has failed. The slash in tail keeps part names
        // whole: "Player/Body" matches "Scene/Player/Body" but not "Scene/OldPlayer/Body".
        const std::string path = o->Path();
        if (path.size() > tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0)
        {
            match = o;
            ++matches;
        }
        for (engine::Transform* child : o->GetTransform()->Children())
            visit(child->GetGameObject());
    };
    for (engine::Scene* scene : engine::SceneManager::Get().AllScenes())
        for (GameObject* root : scene->RootObjects())
            visit(root);
    // Two or more matches count as not found, so an ambiguous path ends in a failure instead of
    // acting on whichever object came first.
    return matches == 1 ? match : nullptr;
}

// The other methods here let time pass through this one, which keeps the frame count right and
// calls the hook for each frame. The measured time covers the engine's step alone, without the
// hook's own work.
void Runner::Frame()
{
    auto start = std::chrono::steady_clock::now();
    _engine.Step();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++_frames;
    if (AfterFrame)
        AfterFrame(seconds);
}

void Runner::Frames(long n)
{
    for (long i = 0; i < n; ++i)
        Frame();
}

bool Runner::FramesUntil(const std::function<bool()>& done, double seconds)
{
    // The limit is a number of frames, not a clock reading, so it ends even when game time stands
    // still. Two seconds at a step of 0.25 give 8 + 1 = 9 frames. A condition that holds at the
    // start costs no frame, and one that comes true in the last frame is caught by the check after
    // the loop.
    long limit = static_cast<long>(seconds / _engine.Config().frameStep) + 1;
    for (long i = 0; i < limit; ++i)
    {
        if (done())
            return true;
        Frame();
    }
    return done();
}

// Moves the point from which "since the last action" is counted. The log is emptied, while
// checkpoints and sounds keep running totals that are remembered here and subtracted or skipped
// later.
void Runner::MarkAction()
{
    _log.clear();
    _checkpointMark = SaveLoadMenu::CheckpointCount();
    _soundMark.clear();
    for (SoundHelperObject* h : engine::FindObjectsOfType<SoundHelperObject>(true))
        _soundMark.emplace_back(h, h->Requested().size());
}

// ---- the pointer ----

bool Runner::ScreenBoundsOf(GameObject& o, engine::Rect& out) const
{
    bool interface = false;
    const engine::Camera* camera = ViewOf(o, interface);
    engine::Vector3 corners[4];
    // The collider is used first, provided it is live and a camera sees it. An interface element
    // without such a collider gives its rectangle, and an object with neither leaves out
    // untouched.
    if (auto* c = o.GetComponent<engine::Collider2D>(); c && c->IsLive() && camera)
    {
        engine::Rect b = c->bounds();
        corners[0] = {b.xMin(), b.yMin(), 0.0f};
        corners[1] = {b.xMax(), b.yMax(), 0.0f};
        // The union below runs over all four corners, so the two spare ones repeat the first and
        // add nothing to it.
        corners[2] = corners[3] = corners[0];
    }
    else if (auto* rect = o.GetComponent<engine::RectTransform>(); rect && interface)
        rect->GetWorldCorners(corners);
    else
        return false;
    Vector2 a = ToScreen(camera, corners[0]);
    // Starts as an empty rectangle on the first corner, not at the origin, which would otherwise
    // be drawn into the bounds. Corners at 40 and 90 thus give a width of 50, not 90.
    out = {a.x, a.y, 0.0f, 0.0f};
    for (const engine::Vector3& corner : corners)
        out = engine::Rect::Union(out, engine::Rect{ToScreen(camera, corner).x, ToScreen(camera, corner).y, 0.0f, 0.0f});
    return true;
}

// Resolves the three forms of a point: world coordinates through the main camera, an offset in an
// object's own space, or an object by name. It only computes, so a caller can resolve its points
// first and fail without having touched the input.
bool Runner::ScreenPointOf(const Point& p, Vector2& out, std::string& failure) const
{
    if (p.form == Point::Form::World)
    {
        const engine::Camera* camera = engine::Camera::main();
        if (!camera)
        {
            failure = "the scene has no main camera to point through";
            return false;
        }
        out = ToScreen(camera, {p.x, p.y, 0.0f});
        return true;
    }
    GameObject* o = FindObject(p.name);
    if (!o)
    {
        failure = "there is no object \"" + p.name + "\" in the open scenes";
        return false;
    }
    if (!o->ActiveInHierarchy())
    {
        failure = "\"" + p.name + "\" is inactive";
        return false;
    }
    bool interface = false;
    const engine::Camera* camera = ViewOf(*o, interface);
    // An interface element may go without a camera, because its overlay canvas already measures in
    // pixels. For any other object a missing camera means there is no way to the screen.
    if (!camera && !interface)
    {
        failure = "the scene has no main camera to point through";
        return false;
    }
    engine::Transform* t = o->GetTransform();
    if (p.form == Point::Form::Local)
    {
        // The offset goes through the object's transform, so it turns, scales and moves with the
        // object.
        out = ToScreen(camera, t->TransformPoint({p.x, p.y, 0.0f}));
        return true;
    }
    // A collider's middle is where a player would tap, an interface element's rectangle's middle
    // on screen; without either the object's own position.
    if (auto* c = o->GetComponent<engine::Collider2D>(); c && c->IsLive() && !interface)
    {
        Vector2 m = VisiblePartOf(*o, *c);
        out = ToScreen(camera, {m.x, m.y, 0.0f});
    }
    else if (auto* rect = o->GetComponent<engine::RectTransform>(); rect && interface)
    {
        Vector2 m = rect->rect().center();
        out = ToScreen(camera, t->TransformPoint({m.x, m.y, 0.0f}));
    }
    else
        out = ToScreen(camera, t->position());
    return true;
}

// Mouse and first finger are driven together, so code that listens to either sees the same
// gesture. The finger moves only while pressed, as there is no touch to move before TouchBegin.
void Runner::PointerTo(Vector2 screen)
{
    In().MovePointer(screen);
    if (_pointerDown)
        In().TouchMove(0, screen);
}

// The pointer is placed before the press, so the press happens at the new point. The flag set here
// makes later moves carry the touch along and makes steps that need a free pointer refuse.
void Runner::PointerDown(Vector2 screen)
{
    In().MovePointer(screen);
    In().PressPointer();
    In().TouchBegin(0, screen);
    _pointerDown = true;
}

void Runner::PointerUp()
{
    In().ReleasePointer();
    In().TouchEnd(0);
    _pointerDown = false;
}

void Runner::Glide(Vector2 to, int frames)
{
    Vector2 from = In().PointerPosition();
    // Counting starts at 1 and ends at frames, so the starting point is not repeated and the last
    // move arrives at the target. From 0 to 100 in 4 frames gives 25, 50, 75 and 100. A count of 0
    // would move nothing, so callers substitute 10.
    for (int i = 1; i <= frames; ++i)
    {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        PointerTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        Frame();
    }
}

bool Runner::Tap(const Point& p, std::string& failure)
{
    if (_pointerDown)
    {
        failure = "the pointer is down (a press without its release): release first";
        return false;
    }
    Vector2 screen;
    if (!ScreenPointOf(p, screen, failure))
        return false;
    // The pointer arrives, goes down and comes up in three separate frames, so the game gets to
    // see each state. The screen point is computed once, so an object that moves in between is not
    // followed.
    PointerTo(screen);
    Frame();
    PointerDown(screen);
    Frame();
    PointerUp();
    Frame();
    return true;
}

bool Runner::DragPointer(const Step& step, std::string& failure)
{
    Vector2 a, b;
    // Both ends are resolved before the pointer moves, so a missing target fails with nothing
    // pressed. The target stays where it was at that moment, even if the drag itself shifts the
    // object.
    if (!ScreenPointOf(step.at, a, failure) || !ScreenPointOf(step.to, b, failure))
        return false;
    PointerTo(a);
    Frame();
    PointerDown(a);
    Frame();
    Glide(b, step.frames > 0 ? step.frames : 10);
    PointerUp();
    Frame();
    Frame();
    return true;
}

// Drags an inventory item by calling its slot's drag methods directly, while the scripted pointer
// only moves and is never pressed. The item needs a slot in the panel that is on screen, and the
// panel is opened first if that can be done.
bool Runner::DragItem(const Step& step, std::string& failure)
{
    PlayerCharacter* player = PlayerCharacter::Instance();
    InventoryObjectRef item;
    if (player && player->PlayerInventory)
        for (auto& i : player->PlayerInventory->InventoryObjects)
            if (i && i->Key == step.item)
                item = i;
    if (!item)
    {
        failure = "the inventory holds no item \"" + step.item + "\"";
        return false;
    }
    GameObject* slot = item->UIRepresentation.Get();
    InventoryObjectUI* ui = slot ? slot->GetComponent<InventoryObjectUI>() : nullptr;
    if (!ui)
    {
        failure = "the item \"" + step.item + "\" has no slot in the inventory panel";
        return false;
    }
    Vector2 a, b;
    // Opening the panel runs frames in which the slot may be destroyed. The handle lets the wait
    // and the check after it notice that, where the bare pointer could not.
    engine::Handle<GameObject> slotHandle(slot);
    if (!SlotOnScreen(*slot, a))
    {
        // A closed panel is opened the way a player opens it, with the inventory button, when that
        // button is shown.
        InventoryUIManager* panel = InventoryUIManager::Instance();
        engine::Transform* button = panel ? panel->InventoryButton.Get() : nullptr;
        if (panel && !panel->UIInventoryActive && button && button->GetGameObject()->ActiveInHierarchy())
        {
            panel->OnInventoryButton();
            // The wait also ends when the slot is gone, as it could not appear any more.
            // SlotOnScreen fills in the starting point as a side effect, so the drag begins where
            // the slot finally rests.
            FramesUntil([&] { return !slotHandle || SlotOnScreen(*slotHandle, a); }, 2.0);
        }
        if (!slotHandle || !SlotOnScreen(*slotHandle, a))
        {
            failure = "the item \"" + step.item + "\" is not on screen (the inventory panel is closed and its button "
                      "is not shown, or the slot is off screen)";
            return false;
        }
    }
    // The target is resolved after the panel has opened, because the frames spent on that may have
    // moved it.
    if (!ScreenPointOf(step.to, b, failure))
        return false;
    engine::PointerEventData e(engine::EventSystem::current());
    e.position = a;
    e.pressPosition = e.position;
    e.dragging = true;
    e.pointerDrag = slot;
    // The press belongs to the panel's slot: the drag's notices go to the slot alone, and the scene
    // under the panel sees only the pointer moving.
    In().MovePointer(e.position);
    Frame();
    ui->OnBeginDrag(e);
    const int moves = step.frames > 0 ? step.frames : 10;
    for (int i = 1; i <= moves; ++i)
    {
        float t = static_cast<float>(i) / static_cast<float>(moves);
        Vector2 p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        // The delta has to be taken while e.position still holds the previous point. A drag of 100
        // pixels in 10 moves reports 10 each time.
        e.delta = p - e.position;
        e.position = p;
        In().MovePointer(p);
        Frame();
        if (!ui->IsDestroyPending())
            ui->OnDrag(e);
    }
    if (!ui->IsDestroyPending())
        ui->OnEndDrag(e);
    Frame();
    Frame();
    return true;
}

// Presses on a circle around a centre and follows it by the given angle. The form of the point
// decides the circle: a local point turns about its object's origin, a world point is the centre
// itself and is held one unit to its right, and an object is held right of its middle.
bool Runner::Turn(const Step& step, std::string& failure)
{
    // The circle's centre and the point where the pointer takes hold.
    Vector2 centre, grab;
    if (step.at.form == Point::Form::Local)
    {
        Point origin{Point::Form::Local, step.at.name, 0.0f, 0.0f};
        if (!ScreenPointOf(origin, centre, failure) || !ScreenPointOf(step.at, grab, failure))
            return false;
    }
    else if (step.at.form == Point::Form::World)
    {
        Point right{Point::Form::World, "", step.at.x + 1.0f, step.at.y};
        if (!ScreenPointOf(step.at, centre, failure) || !ScreenPointOf(right, grab, failure))
            return false;
    }
    else
    {
        if (!ScreenPointOf(step.at, centre, failure))
            return false;
        // Half way from the middle to the right edge, so the press lands on the object itself.
        engine::Rect bounds;
        float radius = 25.0f;
        // For bounds 100 wide with the centre in the middle this is min(50, 50) * 0.5 = 25 pixels.
        // Half the width caps it when the centre lies left of the middle, and the minimum of 1
        // keeps the pointer off the centre, where no angle exists. Without bounds the 25 above
        // stays.
        if (GameObject* o = FindObject(step.at.name); o && ScreenBoundsOf(*o, bounds))
            radius = std::max(1.0f, std::min(bounds.xMax() - centre.x, bounds.width * 0.5f) * 0.5f);
        grab = {centre.x + radius, centre.y};
    }
    if (_pointerDown)
    {
        failure = "the pointer is down (a press without its release): release first";
        return false;
    }
    PointerTo(grab);
    Frame();
    PointerDown(grab);
    Frame();
    const int moves = step.frames > 0 ? step.frames : 30;
    const double start = std::atan2(grab.y - centre.y, grab.x - centre.x);
    const double radius = std::hypot(grab.x - centre.x, grab.y - centre.y);
    for (int i = 1; i <= moves; ++i)
    {
        // Each angle is worked out from the start, so rounding does not add up over the turn. The
        // product is a double before i comes in, so i / moves is no integer division: 90 degrees
        // in 30 moves advances 3 degrees a frame. Angles above 360 simply go round again.
        double a = start + step.degrees * 3.14159265358979323846 / 180.0 * i / moves;
        PointerTo({centre.x + static_cast<float>(radius * std::cos(a)), centre.y + static_cast<float>(radius * std::sin(a))});
        Frame();
    }
    PointerUp();
    Frame();
    Frame();
    return true;
}

// Presses the back key again and again until no box is open, and succeeds at once if none was.
// Boxes that open while others close are worked through in the same loop.
bool Runner::ClickThroughDialogue(std::string& failure)
{
    auto open = []
    {
        for (SpeechBubbleBig* box : engine::FindObjectsOfType<SpeechBubbleBig>(false))
            if (box->IsActiveAndEnabled())
                return true;
        return false;
    };
    // A line's fades take about a second of real time; a box of a hundred lines is over within this.
    const long limit = static_cast<long>(120.0 / _engine.Config().frameStep);
    long frames = 0;
    while (open() && frames < limit)
    {
        // The key is down for one frame, then up to ten frames pass with it released so the game
        // can react and the next press is a new one. Both parts count towards the limit, which is
        // only tested between presses.
        In().PressKey(engine::KeyCode::Escape);
        Frame();
        In().ReleaseKey(engine::KeyCode::Escape);
        for (int i = 0; i < 10 && open(); ++i, ++frames)
            Frame();
        frames += 1;
    }
    if (open())
    {
        failure = "a dialogue box was still open after 120 s of the back key";
        return false;
    }
    return true;
}

// ---- steps ----

bool Runner::Repeat(const Step& step, std::string& failure)
{
    // Unscaled time keeps the limit working when the game has set its time scale to 0.
    const double until = _engine.Clock().unscaledTime + step.within;
    int passes = 0;
    while (true)
    {
        Outcome o = Evaluate(step.condition);
        if (o.ok)
            return true;
        if (_engine.Clock().unscaledTime > until + 1e-6)
        {
            failure = "repeated " + std::to_string(passes) + " times for " + Number(step.within) + " s until " +
                      step.condition.Describe() + ", but " + o.found;
            return false;
        }
        long before = _frames;
        // Actions in the body go through Execute and move the mark, so a condition on logs or
        // sounds sees what came after the body's last action, not the sum of all passes.
        for (const Step& inner : step.body)
            if (!Execute(inner, failure))
            {
                failure = "in pass " + std::to_string(passes + 1) + " of the repeat, " + inner.text + ": " + failure;
                return false;
            }
        // Every pass lets at least one frame go by, so the loop always reaches its time limit.
        if (_frames == before)
            Frame();
        ++passes;
    }
}

bool Runner::Execute(const Step& step, std::string& failure)
{
    // The mark is set before the step acts, so whatever the step causes counts as after it. Steps
    // that are no actions leave the mark alone and can test the same action one after another.
    if (step.IsAction())
        MarkAction();
    bool ok = false;
    switch (step.kind)
    {
    case Step::Kind::TapObject:
    case Step::Kind::TapPoint: ok = Tap(step.at, failure); break;
    case Step::Kind::TapBody:
    {
        PlayerCharacter* player = PlayerCharacter::Instance();
        PlayerShell* body = player ? player->ActiveBody() : nullptr;
        if (!body)
        {
            failure = "the player has no active body to tap";
            break;
        }
        // The body is passed on by path, because FindObject takes the first object of a plain name
        // and another one may share it.
        ok = Tap({Point::Form::Object, body->GetGameObject()->Path()}, failure);
        break;
    }
    case Step::Kind::Drag:
    {
        bool isItem = false;
        // One kind of step serves items and scene objects. The inventory is asked first, so an
        // item wins over an object of the same name, and coordinates are never taken for an item.
        if (PlayerCharacter* player = PlayerCharacter::Instance(); player && player->PlayerInventory &&
                                                                   step.at.form == Point::Form::Object)
            for (auto& i : player->PlayerInventory->InventoryObjects)
                isItem = isItem || (i && i->Key == step.item);
        if (isItem)
            ok = DragItem(step, failure);
        else if (step.at.form == Point::Form::Object && !FindObject(step.item))
            failure = "the inventory holds no item \"" + step.item + "\", and there is no object of that name";
        else if (_pointerDown)
            failure = "the pointer is down (a press without its release): release first";
        else
            ok = DragPointer(step, failure);
        break;
    }
    case Step::Kind::Press:
    {
        Vector2 p;
        if (_pointerDown)
            failure = "the pointer is down already: release first";
        else if (ScreenPointOf(step.at, p, failure))
        {
            // Move and press fall into one frame here, unlike in Tap, and the pointer stays down
            // after the step. A later release has to end it.
            PointerTo(p);
            PointerDown(p);
            Frame();
            ok = true;
        }
        break;
    }
    case Step::Kind::Move:
    {
        Vector2 p;
        if (ScreenPointOf(step.at, p, failure))
        {
            // Works with the pointer up or down: after a press this is the dragging part,
            // otherwise a plain movement.
            Glide(p, step.frames > 0 ? step.frames : 10);
            ok = true;
        }
        break;
    }
    case Step::Kind::Release:
        if (!_pointerDown)
            failure = "the pointer is not down (release follows a press)";
        else
        {
            PointerUp();
            Frame();
            ok = true;
        }
        break;
    case Step::Kind::Hover:
    {
        Vector2 p;
        if (_pointerDown)
            failure = "the pointer is down: hover moves it without a press, so release first (or use move)";
        else if (ScreenPointOf(step.at, p, failure))
        {
            PointerTo(p);
            Frame();
            ok = true;
        }
        break;
    }
    case Step::Kind::Turn: ok = Turn(step, failure); break;
    case Step::Kind::Key:
    {
        int64_t code = 0;
        // The null pointer is never read; its type alone chooses the key enum. An unknown name
        // fails before any key is pressed.
        if (!engine::EngineEnumInfo(static_cast<engine::KeyCode*>(nullptr)).ValueOf(step.target, code))
        {
            failure = "there is no key \"" + step.target + "\"";
            break;
        }
        In().PressKey(static_cast<engine::KeyCode>(code));
        Frame();
        In().ReleaseKey(static_cast<engine::KeyCode>(code));
        Frame();
        ok = true;
        break;
    }
    case Step::Kind::WaitSeconds:
    {
        double until = _engine.Clock().time + step.amount;
        // At time scale 0 a wait counts real frames, so a paused game cannot hang the run.
        long guard = static_cast<long>(step.amount / _engine.Config().frameStep) + 2;
        // The slack keeps the rounding of added frame times from costing an extra frame. For 1 s
        // at a step of 0.25 the guard allows 4 + 2 = 6 frames, so a slowed game can also end the
        // wait before the full game time has passed.
        while (_engine.Clock().time < until - 1e-6 && guard-- > 0)
            Frame();
        ok = true;
        break;
    }
    case Step::Kind::WaitFrames:
        Frames(static_cast<long>(step.amount));
        ok = true;
        break;
    case Step::Kind::WaitUntil:
    {
        // After a timeout the condition is evaluated once more to word the failure with the state
        // at the end.
        ok = FramesUntil([&] { return Evaluate(step.condition).ok; }, step.within);
        if (!ok)
            failure = "waited " + Number(step.within) + " s for " + step.condition.Describe() + ", but " +
                      Evaluate(step.condition).found;
        break;
    }
    case Step::Kind::Expect:
    {
        Outcome o = Evaluate(step.condition);
        if (!o.ok)
            failure = "expected " + step.condition.Describe() + ", but " + o.found;
        ok = o.ok;
        break;
    }
    case Step::Kind::Seed:
        engine::Random::InitState(step.seed);
        ok = true;
        break;
    case Step::Kind::If:
        // A condition that does not hold counts as success, as does an empty body. Only the first
        // step of the body is run.
        ok = !Evaluate(step.condition).ok || step.body.empty() || Execute(step.body.front(), failure);
        break;
    case Step::Kind::Repeat: ok = Repeat(step, failure); break;
    case Step::Kind::SaveSlot: ok = step.refused ? SaveRefused(step.slot, failure) : SaveToSlot(step.slot, failure); break;
    case Step::Kind::LoadSlot: ok = LoadFromSlot(step.slot, failure); break;
    case Step::Kind::ClickThroughDialogue: ok = ClickThroughDialogue(failure); break;
    // Nothing happens here; Run counts these steps and acts on them.
    case Step::Kind::RestartPoint: ok = true; break;
    }
    // A nested step returns before the one that contains it, so the first to get here is the
    // innermost, and the test keeps the outer steps from replacing it.
    if (!ok && !_failed)
        _failed = &step;
    return ok;
}

// Prepares and then plays: errors in the script end the run before any frame, the script's scene
// is waited for, and a continued run waits for its restored state. The first failing step ends the
// script.
RunResult Runner::Run(const Script& script)
{
    RunResult result;
    if (!script.errors.empty())
    {
        result.ok = false;
        result.message = "the script has errors:";
        for (const std::string& e : script.errors)
            result.message += "\n  " + e;
        _out << result.message << "\n";
        return result;
    }
    int first = ResumeIndex(script);
    // A negative index means the whole script lies before the restart point that the run continues
    // from. It is reported as skipped and no step is run.
    if (first < 0)
    {
        _out << "  skip  " << script.name << "   (before restart point " << _continueAt << ")\n";
        return result;
    }
    // A later script of a chain starts in the scene the game itself opens.
    if (!script.scene.empty())
    {
        auto open = [&]
        {
            engine::Scene* s = engine::SceneManager::Get().GetSceneByName(script.scene);
            return s && s->IsLoaded();
        };
        if (!open())
        {
            bool came = FramesUntil(open, kSceneWaitSeconds);
            _out << (came ? "  ok    " : "  FAIL  ") << script.name << "  scene \"" << script.scene << "\"   (t "
                 << Number(_engine.Clock().time) << " s)\n";
            if (!came)
            {
                result.ok = false;
                result.message = script.name + ": the game did not open scene \"" + script.scene + "\" within " +
                                 Number(kSceneWaitSeconds) + " s";
                _out << "failed before the first step: " << result.message << "\n";
                return result;
            }
        }
    }
    // Play resumes after a restart point, which is the step before first, so the report line names
    // steps[first - 1]. The steps that follow rely on the restored state, so they don't start
    // until it is there.
    if (first > 0)
    {
        std::string failure;
        bool restored = AwaitContinuedRestore(failure);
        _out << (restored ? "  ok    " : "  FAIL  ") << script.name << ":" << script.steps[first - 1].line
             << "  continued after restart point " << _continueAt << "   (t " << Number(_engine.Clock().time) << " s)\n";
        if (!restored)
        {
            result.ok = false;
            result.message = script.name + ": " + failure;
            _out << "        " << failure << "\n";
            return result;
        }
    }
    // Whatever was logged or heard while the scene opened or the state was restored is dropped, so
    // conditions placed before the first action don't count it.
    MarkAction();
    for (size_t index = static_cast<size_t>(first); index < script.steps.size(); ++index)
    {
        const Step& step = script.steps[index];
        std::string failure;
        // Cleared for each step, since Execute sets it only while it is null.
        _failed = nullptr;
        bool ok = Execute(step, failure);
        ++result.stepsRun;
        std::ostringstream head;
        head << script.name << ":" << step.line << "  " << step.text;
        double t = _engine.Clock().time;
        // The order of the tests matters: the counter rises only for a restart point that
        // succeeded. It belongs to the runner and not to this call, so it counts on across the
        // scripts that one runner plays.
        if (ok && step.kind == Step::Kind::RestartPoint && ++_restartPoints == _stopAt)
        {
            // A failed quit turns ok to false and falls through to the ordinary failure report
            // below.
            ok = QuitToMainMenu(failure);
            if (ok)
            {
                _out << "  ok    " << head.str() << ": quit to the main menu   (t " << Number(t) << " s)\n";
                result.stopped = true;
                break;
            }
        }
        if (ok)
        {
            _out << "  ok    " << head.str() << "   (t " << Number(t) << " s)\n";
            continue;
        }
        _out << "  FAIL  " << head.str() << "   (t " << Number(t) << " s)\n        " << failure << "\n";
        result.ok = false;
        // The line is that of the innermost failing step, such as an expectation inside a repeat,
        // while the message names the outer step and carries the inner text within the failure.
        result.failedLine = _failed ? _failed->line : step.line;
        result.message = script.name + ":" + std::to_string(step.line) + ": " + step.text + ": " + failure;
        break;
    }
    // This is the runner's total, which is not reset here, so a later script's figure includes the
    // frames of those before it.
    result.frames = _frames;
    if (result.ok)
        _out << "passed: " << result.stepsRun << " steps, " << _frames << " frames, " << Number(_engine.Clock().time)
             << " s of game time\n";
    else
        _out << "failed at step " << result.stepsRun << " of " << script.steps.size() << ": " << result.message << "\n";
    return result;
}

} // namespace playthrough
