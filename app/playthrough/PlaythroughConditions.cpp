// The runner's conditions: each reads the game's own state and says what it found.

#include <cmath>
#include <cstdio>

#include "app/playthrough/PlaythroughRunner.h"
#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/effects/Effect.h"
#include "core/effects/EffectsPool.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/HandleType.h"
#include "engine/object/Instance.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/DataContext.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "frontend/hud/Collection.h"
#include "persistence/save/SaveGame.h"
#include "persistence/save/SaveLoadMenu.h"

namespace playthrough
{

using engine::GameObject;

namespace
{

// Six significant digits, so a float's rounding noise stays out of the messages: 0.1f widened to
// double is 0.100000001490116 and still prints as 0.1.
std::string Number(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// The scene object a reference points at (a component's own object).
GameObject* TargetObject(const engine::Value& v)
{
    // A value of another type, or one with no type, fails the cast and ends as null, so the result
    // alone can't tell an empty reference from a value that is no reference.
    auto* type = dynamic_cast<const engine::ObjectRefTypeBase*>(v.Type());
    engine::Object* o = type ? type->GetObject(v) : nullptr;
    if (auto* g = dynamic_cast<GameObject*>(o))
        return g;
    auto* c = dynamic_cast<engine::Component*>(o);
    return c ? c->GetGameObject() : nullptr;
}

// A field's value as a script would write it.
std::string Text(const engine::Value& v)
{
    // The text does more than fill messages: EvaluateField compares the texts of the actual and
    // the expected value when neither the numeric nor the reference branch applies. A change of
    // format here changes both sides alike, but it can also change which values count as equal.
    const engine::TypeInfo* type = v.Type();
    if (!type)
        return "(nothing)";
    switch (type->Kind())
    {
    case engine::TypeKind::Bool: return *v.As<bool>() ? "true" : "false";
    case engine::TypeKind::String: return v.As<std::string>() ? "\"" + *v.As<std::string>() + "\"" : "null";
    case engine::TypeKind::Enum:
    {
        // The number behind the value is turned into its enumerator's name, so a message shows the
        // name. A type that carries no enum table falls back to the bare number.
        int64_t n = 0;
        v.ToInt64(n);
        return type->Enum() ? type->Enum()->NameOf(n) : std::to_string(n);
    }
    case engine::TypeKind::ObjectRef:
    {
        GameObject* target = TargetObject(v);
        return target ? Quote(target->Name()) : "null";
    }
    case engine::TypeKind::Record:
    case engine::TypeKind::Array:
    case engine::TypeKind::List:
        // Null is ruled out before Count is asked, so a null array reads "null" and one of three
        // elements reads its type's name followed by "of 3".
        if (v.IsNull())
            return "null";
        if (type->Kind() == engine::TypeKind::Array || type->Kind() == engine::TypeKind::List)
            return type->Name() + " of " + std::to_string(type->Count(v));
        return type->Name();
    default:
    {
        // The remaining kinds are tried as a number first. What doesn't convert is shown by its
        // type's name alone, without its contents.
        double d = 0;
        if (v.ToDouble(d))
            return Number(d);
        return type->Name();
    }
    }
}

bool Compare(double a, const std::string& op, double b)
{
    // The tolerance grows with the expected value but never drops below 1e-4. Against 2000 it is
    // 0.2, so 2000.15 == 2000 holds; against 0.5 it is 0.0001. The scale comes from b alone, so
    // swapping the arguments can change a result close to the limit.
    const double eps = 1e-4 * std::max(1.0, std::fabs(b));
    if (op == "==")
        return std::fabs(a - b) <= eps;
    if (op == "!=")
        return std::fabs(a - b) > eps;
    // The strict comparisons take no tolerance while <= and >= do. With b = 1, a = 1.00005 is
    // therefore > 1, == 1 and <= 1 at the same time.
    if (op == "<")
        return a < b;
    if (op == "<=")
        return a <= b + eps;
    if (op == ">")
        return a > b;
    // An operator that matched none of the tests above is treated as >=, so a new operator needs
    // its own branch before this line.
    return a >= b - eps;
}

// Each component's class is followed up through its bases, so the name of a base class finds a
// derived component. The short and the full name both match, and the first match in component
// order wins when an object has several.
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

// The first component of that class in the open scenes, depth first in scene order.
engine::Component* FindAnyComponent(GameObject& o, const std::string& cls)
{
    // A pending destroy hides the whole subtree, since the children are not visited either.
    // Inactive objects are searched like active ones.
    if (o.IsDestroyPending())
        return nullptr;
    if (engine::Component* c = FindComponent(o, cls))
        return c;
    for (engine::Transform* child : o.GetTransform()->Children())
        if (engine::Component* c = FindAnyComponent(*child->GetGameObject(), cls))
            return c;
    return nullptr;
}

// Tells the kind of the type and nothing about the contents: a null list is still a sequence.
// Callers test IsNull before they ask for a count.
bool IsSequence(const engine::Value& v)
{
    return v.Type() && (v.Type()->Kind() == engine::TypeKind::Array || v.Type()->Kind() == engine::TypeKind::List);
}

// Element `index` of a sequence; a two-dimensional array takes [row,column].
bool Element(engine::Value& v, const std::vector<size_t>& index, std::string& failure)
{
    // On success the sequence in v is replaced by its element; on failure v is left as it was and
    // the reason goes into failure. The reason is worded to follow the condition's own text, hence
    // the leading "it".
    if (!IsSequence(v))
    {
        failure = "it is " + Text(v) + ", which has no elements";
        return false;
    }
    if (v.IsNull())
    {
        failure = "it is null";
        return false;
    }
    const engine::TypeInfo& type = *v.Type();
    std::vector<size_t> lengths = type.Lengths(v);
    size_t flat = 0;
    if (index.size() == 2 && type.Rank() == 2 && lengths.size() == 2)
    {
        // Each axis is checked by itself because the flat index alone would hide a mistake: in a 3
        // by 4 array, [0,5] gives 5, which is below 12 but belongs to row 1.
        if (index[0] >= lengths[0] || index[1] >= lengths[1])
        {
            failure = "it is " + std::to_string(lengths[0]) + " by " + std::to_string(lengths[1]);
            return false;
        }
        // Elements are numbered row by row. In a 3 by 4 array, [2,1] is 2 * 4 + 1 = 9.
        flat = index[0] * lengths[1] + index[1];
    }
    else if (index.size() == 1 && type.Rank() != 2)
        flat = index[0];
    else
    {
        failure = "it has " + std::to_string(type.Rank() == 2 ? 2 : 1) + " dimensions, not " +
                  std::to_string(index.size());
        return false;
    }
    // This is the bounds check for a single index, which has not been compared with any length so
    // far. A pair of indices has already passed its own check.
    if (flat >= type.Count(v))
    {
        failure = "it has " + std::to_string(type.Count(v)) + " elements";
        return false;
    }
    v = type.ElementAt(v, flat);
    return true;
}

} // namespace

// Works in stages: find the component, find the field, step into an element if an index is given,
// then compare by the kind of value. Each stage that fails returns its own explanation, so the
// message tells how far the lookup came.
Runner::Outcome Runner::EvaluateField(const Condition& c) const
{
    engine::Component* comp = nullptr;
    if (c.subject.empty())
    {
        // Without a subject the first match across all scenes is taken. The loops run on after a
        // match, but the test of comp keeps later roots from being searched and from replacing it.
        for (engine::Scene* scene : engine::SceneManager::Get().AllScenes())
            for (GameObject* root : scene->RootObjects())
                if (!comp)
                    comp = FindAnyComponent(*root, c.component);
        if (!comp)
            return {false, "no object of the open scenes has a component " + c.component};
    }
    else
    {
        GameObject* o = FindObject(c.subject);
        if (!o)
            return {false, "there is no object \"" + c.subject + "\""};
        comp = FindComponent(*o, c.component);
        if (!comp)
            return {false, "\"" + c.subject + "\" has no component " + c.component};
    }
    // The field is looked up in the class of the component that was found, not in the class the
    // condition named. A condition may name a base class and still read a field that the derived
    // class declares.
    const engine::FieldInfo* f = comp->GetClass().FindField(c.field);
    if (!f)
        return {false, c.component + " has no field " + c.field};
    engine::Value actual = f->Get(static_cast<const void*>(comp));
    if (c.kind == Condition::Kind::FieldCount)
    {
        if (!IsSequence(actual))
            return {false, "it is " + Text(actual) + ", which is no array or list"};
        if (actual.IsNull())
            return {false, "it is null"};
        size_t n = actual.Type()->Count(actual);
        // The length is compared as a number, so the expected value has to be one. The index plays
        // no part in a count.
        return {Compare(static_cast<double>(n), c.op, c.value.get<double>()), "it has " + std::to_string(n) + " elements"};
    }
    std::string failure;
    if (!c.index.empty() && !Element(actual, c.index, failure))
        return {false, failure};
    std::string actualText = Text(actual);
    double a = 0, b = 0;
    const engine::TypeInfo* type = actual.Type();
    // Enums are kept out of the numeric branch and go on to the text comparison, where the
    // expected value is first converted to the enum's type. A number in the script alone does not
    // select this branch; the field must convert as well.
    if (type && type->Kind() != engine::TypeKind::Enum && actual.ToDouble(a) && c.value.is_number())
    {
        b = c.value.get<double>();
        return {Compare(a, c.op, b), "it is " + actualText};
    }
    if (type && type->Kind() == engine::TypeKind::ObjectRef)
    {
        // A reference compares with the name (or path) of the object it points at, or with null.
        if (!c.value.is_null() && !c.value.is_string())
            return {false, "it is " + actualText + ", a reference: compare it with an object's name or null"};
        GameObject* target = TargetObject(actual);
        // An empty reference equals null and no name. So for a reference that points at nothing,
        // == "Door" fails and != "Door" holds.
        bool same = c.value.is_null() ? target == nullptr
                                      : target && (target->Name() == c.value.get<std::string>() ||
                                                   target->Path() == c.value.get<std::string>());
        if (c.op == "==" || c.op == "!=")
            return {(c.op == "==") == same, "it is " + actualText};
        return {false, "it is " + actualText + ", which has no order"};
    }
    // The expected value is read as the field's own type, with the errors counted by the context.
    // One that does not fit fails for == and != alike; otherwise a mistyped value would make !=
    // hold every time.
    engine::NullDataContext context("the expected value");
    engine::Value expected = type ? type->FromJson(c.value, context) : engine::Value{};
    if (context.Errors() > 0 || !expected.HasValue())
        return {false, "it is " + actualText + ", and the expected value does not fit its type"};
    bool same = Text(expected) == actualText;
    if (c.op == "==" || c.op == "!=")
        return {(c.op == "==") == same, "it is " + actualText};
    return {false, "it is " + actualText + ", which has no order"};
}

// Covers the conditions about one named object. Exists is answered before the null check because a
// missing object is a proper answer to it, while the other kinds need the object to read anything.
Runner::Outcome Runner::EvaluateObject(const Condition& c) const
{
    GameObject* o = FindObject(c.subject);
    if (c.kind == Condition::Kind::Exists)
        return {o != nullptr, o ? "it exists" : "there is no such object"};
    if (!o)
        return {false, "there is no object \"" + c.subject + "\""};
    switch (c.kind)
    {
    case Condition::Kind::Active:
    {
        bool on = o->ActiveInHierarchy();
        return {on, on ? "it is active" : "it is inactive"};
    }
    case Condition::Kind::Playing:
    case Condition::Kind::SlotShows:
    {
        auto* skeleton = o->GetComponent<engine::SkeletonComponent>();
        // A skeleton takes precedence: the animator is consulted only for Playing and only when
        // the object has no skeleton. A slot can be read from a skeleton alone, so SlotShows goes
        // straight on to the failure below.
        if (!skeleton && c.kind == Condition::Kind::Playing)
            if (auto* animator = o->GetComponent<engine::Animator>())
            {
                // A state animator has one layer: its current state stands for track 0.
                if (c.track != 0)
                    return {false, "its animator has no track " + std::to_string(c.track)};
                std::string name = animator->GetCurrentAnimatorStateInfo().name;
                return {name == c.field, name.empty() ? "its animator plays nothing" : "its animator plays \"" + name + "\""};
            }
        if (!skeleton)
            return {false, "\"" + c.subject + "\" has no skeleton"};
        if (c.kind == Condition::Kind::SlotShows)
        {
            engine::Skeleton* s = skeleton->GetSkeleton();
            engine::Slot* slot = s ? s->FindSlot(c.field) : nullptr;
            if (!slot)
                return {false, "its skeleton has no slot \"" + c.field + "\""};
            // The name is read only while an attachment is set, so an empty slot counts as the
            // empty string, and a condition with an empty attachment matches it. The conditional
            // yields a temporary, which the const reference keeps alive to the end of the block.
            const std::string& now = slot->GetAttachment() ? slot->AttachmentName() : std::string();
            return {now == c.attachment, now.empty() ? "the slot shows nothing" : "the slot shows \"" + now + "\""};
        }
        engine::AnimationState* state = skeleton->GetAnimationState();
        if (!state)
            return {false, "\"" + c.subject + "\" has no skeleton"};
        engine::TrackEntry* now = state->GetCurrent(c.track);
        // A track with no current entry gives the empty name, so a condition with an empty
        // animation name holds when nothing plays there.
        std::string name = now ? now->AnimationName() : "";
        std::string track = "track " + std::to_string(c.track);
        return {name == c.field, name.empty() ? track + " plays nothing" : track + " plays \"" + name + "\""};
    }
    case Condition::Kind::Position:
    case Condition::Kind::Near:
    {
        engine::Vector3 p = o->GetTransform()->position();
        std::string at = "it is at " + Number(p.x) + " " + Number(p.y);
        // Distance is measured in x and y; depth is ignored. The small slack keeps an object
        // exactly on the edge inside: with an offset of 3 and 4 and a distance of 5, rounding in
        // the root can't decide the result.
        if (c.kind == Condition::Kind::Near)
            return {std::hypot(p.x - c.x, p.y - c.y) <= c.distance + 1e-6, at};
        // Any field name other than "x" reads y.
        return {Compare(c.field == "x" ? p.x : p.y, c.op, c.value.get<double>()), at};
    }
    case Condition::Kind::Volume:
    {
        auto* helper = o->GetComponent<SoundHelperObject>();
        if (!helper)
            return {false, "\"" + c.subject + "\" has no sound helper"};
        // A sound without an entry plays at the full relative volume.
        const float* entry = helper->AudioClipToRelativeDictionary.Find(c.field);
        double v = entry ? *entry : 1.0;
        return {Compare(v, c.op, c.value.get<double>()),
                "the relative volume of \"" + c.field + "\" is " + Number(v) + (entry ? "" : " (no entry)")};
    }
    default: return EvaluateField(c);
    }
}

// Sorts the conditions by what they read and leaves negation to Evaluate. The player is fetched
// once but tested inside the cases that need it, so conditions on scenes, logs or the cursor also
// work where no player exists.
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
    case Condition::Kind::Exists:
    case Condition::Kind::Playing:
    case Condition::Kind::SlotShows:
    case Condition::Kind::Position:
    case Condition::Kind::Near:
    case Condition::Kind::Volume: return EvaluateObject(c);
    case Condition::Kind::Field:
    case Condition::Kind::FieldCount: return EvaluateField(c);
    case Condition::Kind::InventoryHas:
    case Condition::Kind::InventoryCount:
    {
        if (!player || !player->PlayerInventory)
            return {false, "there is no player inventory"};
        std::string keys;
        int count = 0;
        bool has = false;
        // Empty entries are neither listed nor counted, so InventoryCount is the number of items
        // held and not the length of the list.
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
        // Both kinds scan the lines the log sink gathered since MarkAction last cleared them. Log
        // wants the whole line to be equal, LogContaining a part of it, and the first match ends
        // the search.
        for (const std::string& line : _log)
            if (c.kind == Condition::Kind::Log ? line == c.subject : line.find(c.subject) != std::string::npos)
                return {true, "logged: \"" + line + "\""};
        std::string found = "since the last action " + std::to_string(_log.size()) + " lines were logged";
        // At most the last five lines are quoted: with 8 lines the loop starts at 3. The size is
        // unsigned, so subtracting 5 from a shorter log would wrap around to a huge index.
        for (size_t i = _log.size() > 5 ? _log.size() - 5 : 0; i < _log.size(); ++i)
            found += "\n      | " + _log[i];
        return {false, found};
    }
    case Condition::Kind::Sound:
    {
        // Only what each helper was asked for since the last action is read.
        bool asked = false;
        std::vector<std::string> heard;
        for (SoundHelperObject* h : engine::FindObjectsOfType<SoundHelperObject>(true))
        {
            // A helper without a mark, such as one created after the action began, is read from
            // its first request. One marked at 3 that now holds 5 requests contributes numbers 3
            // and 4.
            size_t from = 0;
            for (const auto& [helper, count] : _soundMark)
                if (helper.Get() == h)
                    from = count;
            const std::vector<std::string>& requested = h->Requested();
            for (size_t i = from; i < requested.size(); ++i)
            {
                asked = asked || requested[i] == c.subject;
                // Repeated requests are listed once, in the order they were first heard. This
                // affects the message only, as the line above has already compared the name.
                if (std::find(heard.begin(), heard.end(), requested[i]) == heard.end())
                    heard.push_back(requested[i]);
            }
        }
        std::string list;
        for (const std::string& name : heard)
            list += (list.empty() ? "\"" : ", \"") + name + "\"";
        return {asked, list.empty() ? "no sound was asked for since the last action"
                                    : "asked for since the last action: " + list};
    }
    case Condition::Kind::Scene:
    {
        engine::Scene* s = engine::SceneManager::Get().GetSceneByName(c.subject);
        std::string open;
        for (size_t i = 0; i < engine::SceneManager::Get().SceneCount(); ++i)
            if (engine::Scene* each = engine::SceneManager::Get().GetSceneAt(i))
                open += (open.empty() ? "\"" : ", \"") + each->Name() + "\"";
        // The message lists scenes whether or not they have finished loading, while the condition
        // needs IsLoaded. A failure can therefore name the very scene that was waited for.
        return {s && s->IsLoaded(), open.empty() ? "no scene is open" : "open: " + open};
    }
    case Condition::Kind::Checkpoint:
    {
        // The counter is compared with its value at the last action and is not reset: a mark of 2
        // and a count of 3 mean one new checkpoint.
        int taken = SaveLoadMenu::CheckpointCount() - _checkpointMark;
        return {taken > 0, taken > 0 ? std::to_string(taken) + " checkpoints were taken since the last action"
                                     : "no checkpoint was taken since the last action"};
    }
    case Condition::Kind::CursorVisible:
    {
        bool shown = engine::Cursor::visible();
        return {shown, shown ? "the cursor is shown" : "the cursor is hidden"};
    }
    case Condition::Kind::CollectionHas:
    {
        // The book when a scene holds one, else the creature IDs the save manager carries.
        std::vector<std::string> ids;
        std::string where = "the collection book";
        // A book that exists is used even when it is empty; the saved collection is not consulted
        // then.
        if (Collection* book = Collection::Instance())
            ids = book->CollectedIDs();
        else if (SaveLoadMenu* saves = SaveLoadMenu::Instance(); saves && saves->_saveGame)
        {
            where = "the save manager's collection";
            for (size_t i = 0; i < saves->_saveGame->collection.Count(); ++i)
                ids.push_back(saves->_saveGame->collection[i]);
        }
        else
            return {false, "there is no collection book and no save manager"};
        std::string list;
        for (const std::string& id : ids)
            list += (list.empty() ? "\"" : ", \"") + id + "\"";
        bool has = std::find(ids.begin(), ids.end(), c.subject) != ids.end();
        return {has, list.empty() ? where + " is empty" : where + " holds " + list};
    }
    case Condition::Kind::StorytellersHas:
    {
        SaveLoadMenu* saves = SaveLoadMenu::Instance();
        if (!saves || !saves->_saveGame)
            return {false, "there is no save manager"};
        const auto& tellers = saves->_saveGame->TellersForAchieve;
        std::string list;
        for (size_t i = 0; i < tellers.Count(); ++i)
            list += (list.empty() ? "\"" : ", \"") + tellers[i] + "\"";
        return {!tellers.IsNull() && tellers.Contains(c.subject),
                list.empty() ? "no storyteller was met" : "met: " + list};
    }
    }
    return {false, "unknown condition"};
}

// The way in for the steps that test a condition. Negation turns the result but keeps the found
// text, which describes the state and so fits both outcomes. It also turns results that failed
// because something was missing: a negated Active holds for an object that does not exist.
Runner::Outcome Runner::Evaluate(const Condition& c) const
{
    Outcome o = EvaluateRaw(c);
    if (c.negated)
        o.ok = !o.ok;
    return o;
}

} // namespace playthrough
