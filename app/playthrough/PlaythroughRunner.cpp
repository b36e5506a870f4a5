#include "app/playthrough/PlaythroughRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/character/PlayerShell.h"
#include "core/effects/Effect.h"
#include "core/effects/EffectsPool.h"
#include "core/inventory/InventoryObjectUI.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/interface/EventSystem.h"
#include "engine/interface/PointerEventData.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Instance.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/DataContext.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/skeleton/SkeletonComponent.h"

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

// A field's value as a script would write it.
std::string Text(const engine::Value& v)
{
    const engine::TypeInfo* type = v.Type();
    if (!type)
        return "(nothing)";
    switch (type->Kind())
    {
    case engine::TypeKind::Bool: return *v.As<bool>() ? "true" : "false";
    case engine::TypeKind::String: return v.As<std::string>() ? "\"" + *v.As<std::string>() + "\"" : "null";
    case engine::TypeKind::Enum:
    {
        int64_t n = 0;
        v.ToInt64(n);
        return type->Enum() ? type->Enum()->NameOf(n) : std::to_string(n);
    }
    case engine::TypeKind::ObjectRef:
    case engine::TypeKind::Record:
    case engine::TypeKind::Array:
    case engine::TypeKind::List:
        if (v.IsNull())
            return "null";
        if (type->Kind() == engine::TypeKind::Array || type->Kind() == engine::TypeKind::List)
            return type->Name() + " of " + std::to_string(type->Count(v));
        return type->Name();
    default:
    {
        double d = 0;
        if (v.ToDouble(d))
            return Number(d);
        return type->Name();
    }
    }
}

bool Compare(double a, const std::string& op, double b)
{
    const double eps = 1e-4 * std::max(1.0, std::fabs(b));
    if (op == "==")
        return std::fabs(a - b) <= eps;
    if (op == "!=")
        return std::fabs(a - b) > eps;
    if (op == "<")
        return a < b;
    if (op == "<=")
        return a <= b + eps;
    if (op == ">")
        return a > b;
    return a >= b - eps;
}

engine::Component* FindComponent(GameObject& o, const std::string& cls)
{
    for (size_t i = 0; i < o.ComponentCount(); ++i)
    {
        engine::Component* c = o.ComponentAt(i);
        for (const engine::ClassInfo* k = &c->GetClass(); k; k = k->Base())
            if (k->Name() == cls || k->FullName() == cls)
                return c;
    }
    return nullptr;
}

bool Visit(GameObject* o, const std::string& name, bool byPath, GameObject*& found)
{
    if (o->IsDestroyPending())
        return false;
    if ((byPath ? o->Path() : o->Name()) == name)
    {
        found = o;
        return true;
    }
    for (engine::Transform* child : o->GetTransform()->Children())
        if (Visit(child->GetGameObject(), name, byPath, found))
            return true;
    return false;
}

} // namespace

Runner::Runner(engine::Engine& engine, std::ostream& out) : _engine(engine), _out(out)
{
    _sink = engine::Log::AddSink([this](const engine::LogLine& line) { _log.push_back(line.text); });
}

Runner::~Runner() { engine::Log::RemoveSink(_sink); }

GameObject* Runner::FindObject(const std::string& nameOrPath)
{
    bool byPath = nameOrPath.find('/') != std::string::npos;
    GameObject* found = nullptr;
    for (engine::Scene* scene : engine::SceneManager::Get().AllScenes())
        for (GameObject* root : scene->RootObjects())
            if (Visit(root, nameOrPath, byPath, found))
                return found;
    return nullptr;
}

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

std::map<std::string, int> Runner::SoundCounts() const
{
    std::map<std::string, int> counts;
    for (SoundHelperObject* h : engine::FindObjectsOfType<SoundHelperObject>(true))
        for (const std::string& name : h->Requested())
            ++counts[name];
    return counts;
}

void Runner::MarkAction()
{
    _logMark = _log.size();
    _soundMark = SoundCounts();
}

bool Runner::WorldPointOf(const std::string& name, Vector2& out, std::string& failure) const
{
    GameObject* o = FindObject(name);
    if (!o)
    {
        failure = "there is no object \"" + name + "\" in the open scenes";
        return false;
    }
    if (!o->ActiveInHierarchy())
    {
        failure = "\"" + name + "\" is inactive";
        return false;
    }
    // A collider's middle is where a player would tap; without one the object's own position.
    if (auto* c = o->GetComponent<engine::Collider2D>(); c && c->IsLive())
        out = c->bounds().center();
    else
    {
        engine::Vector3 p = o->GetTransform()->position();
        out = {p.x, p.y};
    }
    return true;
}

bool Runner::TapAt(Vector2 world, std::string& failure)
{
    engine::Camera* cam = engine::Camera::main();
    if (!cam)
    {
        failure = "the scene has no main camera to tap through";
        return false;
    }
    engine::Vector3 px = cam->WorldToScreenPoint({world.x, world.y, 0.0f});
    In().MovePointer({px.x, px.y});
    Frame();
    In().PressPointer();
    Frame();
    In().ReleasePointer();
    Frame();
    return true;
}

bool Runner::Drag(const Step& step, std::string& failure)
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
    Vector2 to;
    if (!WorldPointOf(step.target, to, failure))
        return false;
    engine::Camera* cam = engine::Camera::main();
    if (!cam)
    {
        failure = "the scene has no main camera to drag through";
        return false;
    }
    engine::Vector3 a = cam->WorldToScreenPoint(slot->GetTransform()->position());
    engine::Vector3 b = cam->WorldToScreenPoint({to.x, to.y, 0.0f});
    engine::PointerEventData e(engine::EventSystem::current());
    e.position = {a.x, a.y};
    e.pressPosition = e.position;
    e.dragging = true;
    e.pointerDrag = slot;
    // The press belongs to the panel's slot: the drag's notices go to the slot alone, and the scene
    // under the panel sees only the pointer moving.
    In().MovePointer(e.position);
    Frame();
    ui->OnBeginDrag(e);
    const int moves = 10;
    for (int i = 1; i <= moves; ++i)
    {
        float t = static_cast<float>(i) / moves;
        Vector2 p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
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

Runner::Outcome Runner::EvaluateRaw(const Condition& c) const
{
    PlayerCharacter* player = PlayerCharacter::Instance();
    switch (c.kind)
    {
    case Condition::Kind::PlayerState:
    {
        if (!player)
            return {false, "there is no player"};
        std::string now = engine::EnumName(player->CurrentStateID());
        return {now == c.subject, "the player is in " + now};
    }
    case Condition::Kind::PlayerForm:
    {
        if (!player)
            return {false, "there is no player"};
        std::string now = engine::EnumName(player->CurrentPlayerState());
        return {now == c.subject, "the player's form is " + now};
    }
    case Condition::Kind::Active:
    {
        GameObject* o = FindObject(c.subject);
        if (!o)
            return {false, "there is no object \"" + c.subject + "\""};
        bool on = o->ActiveInHierarchy();
        return {on, on ? "it is active" : "it is inactive"};
    }
    case Condition::Kind::Exists:
    {
        GameObject* o = FindObject(c.subject);
        return {o != nullptr, o ? "it exists" : "there is no such object"};
    }
    case Condition::Kind::Playing:
    {
        GameObject* o = FindObject(c.subject);
        if (!o)
            return {false, "there is no object \"" + c.subject + "\""};
        auto* skeleton = o->GetComponent<engine::SkeletonComponent>();
        engine::AnimationState* state = skeleton ? skeleton->GetAnimationState() : nullptr;
        if (!state)
            return {false, "\"" + c.subject + "\" has no skeleton"};
        engine::TrackEntry* now = state->GetCurrent(0);
        std::string name = now ? now->AnimationName() : "";
        return {name == c.field, name.empty() ? "track 0 plays nothing" : "track 0 plays \"" + name + "\""};
    }
    case Condition::Kind::Field:
    {
        GameObject* o = FindObject(c.subject);
        if (!o)
            return {false, "there is no object \"" + c.subject + "\""};
        engine::Component* comp = FindComponent(*o, c.component);
        if (!comp)
            return {false, "\"" + c.subject + "\" has no component " + c.component};
        const engine::FieldInfo* f = comp->GetClass().FindField(c.field);
        if (!f)
            return {false, c.component + " has no field " + c.field};
        engine::Value actual = f->Get(static_cast<const void*>(comp));
        std::string actualText = Text(actual);
        double a = 0, b = 0;
        if (actual.Type() && actual.Type()->Kind() != engine::TypeKind::Enum && actual.ToDouble(a) && c.value.is_number())
        {
            b = c.value.get<double>();
            return {Compare(a, c.op, b), "it is " + actualText};
        }
        engine::NullDataContext context("the expected value");
        engine::Value expected = actual.Type() ? actual.Type()->FromJson(c.value, context) : engine::Value{};
        if (context.Errors() > 0 || !expected.HasValue())
            return {false, "it is " + actualText + ", and the expected value does not fit its type"};
        bool same = Text(expected) == actualText;
        if (c.op == "==" || c.op == "!=")
            return {(c.op == "==") == same, "it is " + actualText};
        return {false, "it is " + actualText + ", which has no order"};
    }
    case Condition::Kind::InventoryHas:
    case Condition::Kind::InventoryCount:
    {
        if (!player || !player->PlayerInventory)
            return {false, "there is no player inventory"};
        std::string keys;
        int count = 0;
        bool has = false;
        for (auto& i : player->PlayerInventory->InventoryObjects)
            if (i)
            {
                keys += (count++ ? ", \"" : "\"") + i->Key + "\"";
                has = has || i->Key == c.subject;
            }
        std::string found = count ? "the inventory holds " + keys : "the inventory is empty";
        if (c.kind == Condition::Kind::InventoryHas)
            return {has, found};
        return {Compare(count, c.op, c.value.get<double>()), found};
    }
    case Condition::Kind::Effect:
    {
        EffectsPool* pool = EffectsPool::Instance();
        if (!pool)
            return {false, "the scene has no effects pool"};
        std::string listed;
        bool has = false;
        for (auto& e : pool->Effects.Items())
            if (Effect* effect = e.Get())
            {
                std::string name = engine::EnumName(effect->TypeOfEffect);
                listed += (listed.empty() ? "" : ", ") + name;
                has = has || name == c.subject;
            }
        return {has, listed.empty() ? "no effect is active" : "active: " + listed};
    }
    case Condition::Kind::Log:
    case Condition::Kind::LogContaining:
    {
        for (size_t i = _logMark; i < _log.size(); ++i)
        {
            const std::string& line = _log[i];
            if (c.kind == Condition::Kind::Log ? line == c.subject : line.find(c.subject) != std::string::npos)
                return {true, "logged: \"" + line + "\""};
        }
        size_t n = _log.size() - _logMark;
        std::string found = "since the last action " + std::to_string(n) + " lines were logged";
        for (size_t i = _log.size() > _logMark + 5 ? _log.size() - 5 : _logMark; i < _log.size(); ++i)
            found += "\n      | " + _log[i];
        return {false, found};
    }
    case Condition::Kind::Sound:
    {
        auto now = SoundCounts();
        int before = _soundMark.count(c.subject) ? _soundMark.at(c.subject) : 0;
        int after = now.count(c.subject) ? now.at(c.subject) : 0;
        std::string heard;
        for (auto& [name, n] : now)
        {
            int was = _soundMark.count(name) ? _soundMark.at(name) : 0;
            if (n > was)
                heard += (heard.empty() ? "\"" : ", \"") + name + "\"";
        }
        return {after > before, heard.empty() ? "no sound was asked for since the last action"
                                               : "asked for since the last action: " + heard};
    }
    }
    return {false, "unknown condition"};
}

Runner::Outcome Runner::Evaluate(const Condition& c) const
{
    Outcome o = EvaluateRaw(c);
    if (c.negated && c.kind != Condition::Kind::Active)
        o.ok = !o.ok;
    else if (c.negated)
        o.ok = !o.ok;
    return o;
}

bool Runner::Execute(const Step& step, std::string& failure)
{
    if (step.IsAction())
        MarkAction();
    switch (step.kind)
    {
    case Step::Kind::TapObject:
    {
        Vector2 p;
        return WorldPointOf(step.target, p, failure) && TapAt(p, failure);
    }
    case Step::Kind::TapPoint: return TapAt({step.x, step.y}, failure);
    case Step::Kind::TapBody:
    {
        PlayerCharacter* player = PlayerCharacter::Instance();
        PlayerShell* body = player ? player->ActiveBody() : nullptr;
        if (!body)
        {
            failure = "the player has no active body to tap";
            return false;
        }
        Vector2 p;
        return WorldPointOf(body->GetGameObject()->Path(), p, failure) && TapAt(p, failure);
    }
    case Step::Kind::Drag: return Drag(step, failure);
    case Step::Kind::Key:
    {
        int64_t code = 0;
        if (!engine::EngineEnumInfo(static_cast<engine::KeyCode*>(nullptr)).ValueOf(step.target, code))
        {
            failure = "there is no key \"" + step.target + "\"";
            return false;
        }
        In().PressKey(static_cast<engine::KeyCode>(code));
        Frame();
        In().ReleaseKey(static_cast<engine::KeyCode>(code));
        Frame();
        return true;
    }
    case Step::Kind::WaitSeconds:
    {
        double until = _engine.Clock().time + step.amount;
        // At time scale 0 a wait counts real frames, so a paused game cannot hang the run.
        long guard = static_cast<long>(step.amount / _engine.Config().frameStep) + 2;
        while (_engine.Clock().time < until - 1e-6 && guard-- > 0)
            Frame();
        return true;
    }
    case Step::Kind::WaitFrames: Frames(static_cast<long>(step.amount)); return true;
    case Step::Kind::WaitUntil:
    {
        long limit = static_cast<long>(step.within / _engine.Config().frameStep) + 1;
        for (long i = 0; i <= limit; ++i)
        {
            if (Evaluate(step.condition).ok)
                return true;
            Frame();
        }
        Outcome o = Evaluate(step.condition);
        if (o.ok)
            return true;
        failure = "waited " + Number(step.within) + " s for " + step.condition.Describe() + ", but " + o.found;
        return false;
    }
    case Step::Kind::Expect:
    {
        Outcome o = Evaluate(step.condition);
        if (!o.ok)
            failure = "expected " + step.condition.Describe() + ", but " + o.found;
        return o.ok;
    }
    }
    return false;
}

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
    MarkAction();
    int index = 0;
    for (const Step& step : script.steps)
    {
        ++index;
        std::string failure;
        bool ok = Execute(step, failure);
        ++result.stepsRun;
        std::ostringstream head;
        head << script.name << ":" << step.line << "  " << step.text;
        double t = _engine.Clock().time;
        if (ok)
        {
            _out << "  ok    " << head.str() << "   (t " << Number(t) << " s)\n";
            continue;
        }
        _out << "  FAIL  " << head.str() << "   (t " << Number(t) << " s)\n        " << failure << "\n";
        result.ok = false;
        result.failedLine = step.line;
        result.message = script.name + ":" + std::to_string(step.line) + ": " + step.text + ": " + failure;
        break;
    }
    result.frames = _frames;
    if (result.ok)
        _out << "passed: " << result.stepsRun << " steps, " << _frames << " frames, " << Number(_engine.Clock().time)
             << " s of game time\n";
    else
        _out << "failed at step " << result.stepsRun << " of " << script.steps.size() << ": " << result.message << "\n";
    return result;
}

} // namespace playthrough
