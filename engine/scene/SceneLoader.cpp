/*
 * Turns scene and template JSON into game objects whose lifecycle is held, then releases them.
 * Build passes object entries to a Loader, which creates the whole tree first and only queues
 * component fields; SetFields fills them afterwards, so a reference may point at an object that
 * stands later in the file. A template entry runs a nested Loader over its own file, with its own
 * ids and queue, before the instance's keys go on top. Parsed documents come through one
 * mutex-guarded store shared by the process. ReleaseAndActivate must follow Build, on the roots
 * Build returned.
 */
#include "engine/scene/SceneLoader.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <list>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/log/JsonSummary.h"
#include "engine/log/Log.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/reflect/DataContext.h"
#include "engine/scene/Scene.h"

namespace engine
{

using nlohmann::json;

namespace
{
// Binary mode keeps the bytes as they are on disk, without line-end translation, because
// ParsedFiles compares whole texts to decide whether a document is still current.
bool ReadText(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        Log::Error(Str("data file '", path, "' not found"));
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

json Parse(const std::string& path, const std::string& text)
{
    // The arguments after the text mean no callback, no exceptions, and comments allowed in the
    // file. With exceptions off, a syntax error comes back as a discarded value, which becomes
    // null below so that callers have a single thing to test.
    json doc = json::parse(text, nullptr, false, true);
    if (doc.is_discarded())
    {
        Log::Error(Str("data file '", path, "' is not valid JSON"));
        return nullptr;
    }
    return doc;
}

// The files parsed last, most recent first. An entry is given again only for the very same bytes
// (a file's time stamp can stay the same across a rewrite).
class ParsedFiles
{
public:
    // A lower limit drops entries at once, not at the next read. Documents already handed out live
    // on through their shared_ptr.
    void Keep(size_t bytes)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _maxBytes = bytes;
        Trim();
    }

    // The file is read from disk on each call, even when its document is kept: a hit saves the
    // parse, not the read.
    std::shared_ptr<const json> Read(const std::string& path)
    {
        std::string text;
        if (!ReadText(path, text))
            return nullptr;
        // The lock also covers the parse, so a second thread asking for the same path waits and
        // can then find the kept entry. The disk read above touches only locals and needs no lock.
        std::lock_guard<std::mutex> lock(_mutex);
        for (auto it = _entries.begin(); it != _entries.end(); ++it)
            if (it->path == path)
            {
                if (it->text == text)
                {
                    // Moves the entry to the front by relinking its list node. Nothing is copied
                    // and the iterator stays valid, so it can still be used for the return.
                    _entries.splice(_entries.begin(), _entries, it);
                    return it->doc;
                }
                // Same path but other bytes: the old entry goes. Its size must come off first,
                // because _bytes has to stay equal to the sum of the text sizes in the list.
                _bytes -= it->text.size();
                _entries.erase(it);
                break;
            }
        json doc = Parse(path, text);
        if (doc.is_null())
            return nullptr;
        auto shared = std::make_shared<const json>(std::move(doc));
        // A text bigger than the whole limit is returned but not kept; adding it would make Trim
        // empty the list, the new entry included. With the limit at 0 no non-empty text passes.
        if (text.size() <= _maxBytes)
        {
            // The size is added before the text is moved into the entry; after the move it could
            // no longer be relied on.
            _bytes += text.size();
            _entries.push_front({path, std::move(text), shared});
            Trim();
        }
        return shared;
    }

private:
    // Drops the least recently used entries from the back until the sum fits. With a limit of 100
    // and texts of 60 (newest) and 50, the sum 110 is too much, the 50 goes and 60 stays. The list
    // cannot run empty inside the loop, since an empty list means _bytes is 0.
    void Trim()
    {
        while (_bytes > _maxBytes)
        {
            _bytes -= _entries.back().text.size();
            _entries.pop_back();
        }
    }

    struct Entry
    {
        std::string path;
        std::string text;
        std::shared_ptr<const json> doc;
    };
    std::mutex _mutex;
    std::list<Entry> _entries;
    size_t _bytes = 0;
    size_t _maxBytes = 0;
};

// One store for the whole process, created on first use; the language makes that first creation
// thread-safe.
ParsedFiles& Files()
{
    static ParsedFiles files;
    return files;
}
} // namespace

nlohmann::json SceneLoader::ReadFile(const std::string& path)
{
    std::string text;
    return ReadText(path, text) ? Parse(path, text) : json(nullptr);
}

std::shared_ptr<const nlohmann::json> SceneLoader::ReadShared(const std::string& path)
{
    return Files().Read(path);
}

void SceneLoader::KeepParsedFiles(size_t bytes) { Files().Keep(bytes); }

namespace
{

// Limits nested template loads. The file given to Build has depth 0 and a loader at depth 16
// refuses to go further, so a template that includes itself ends with a log line instead of
// endless recursion.
const int kMaxTemplateDepth = 16;
// Deeper object trees than this are refused: the loader recurses once per level, and no scene
// needs more than a few dozen.
const int kMaxObjectDepth = 128;

// A pose number must be a number that a float holds: 1e308 would turn into infinity.
bool ReadFloat(const json& v, float& out)
{
    if (!v.is_number())
        return false;
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(d);
    return true;
}

// Takes [x, y], [x, y, z] or an object with some of the keys x, y and z; what is not given comes
// from `fallback`. With fallback (1, 2, 5), [3, 4] gives (3, 4, 5) and {"y": 7} gives (1, 7, 5).
// One bad number refuses the whole value, and `out` then holds the fallback, not a half-read mix.
bool ReadVector(const json& v, Vector3& out, Vector3 fallback)
{
    out = fallback;
    Vector3 read = fallback;
    if (v.is_array() && v.size() >= 2 && v.size() <= 3)
    {
        if (!ReadFloat(v[0], read.x) || !ReadFloat(v[1], read.y) || (v.size() == 3 && !ReadFloat(v[2], read.z)))
            return false;
        out = read;
        return true;
    }
    if (v.is_object())
    {
        // An absent key counts as success and leaves the fallback's number in place.
        auto num = [&](const char* k, float& f) { return !v.contains(k) || ReadFloat(v[k], f); };
        if (!num("x", read.x) || !num("y", read.y) || !num("z", read.z))
            return false;
        out = read;
        return true;
    }
    return false;
}

// Loads one file. It is also the DataContext that field types call back into while they convert
// JSON, which is how they resolve references and report errors with the right location. It keeps
// raw pointers into the JSON, so the document must outlive SetFields.
class Loader final : public DataContext
{
public:
    Loader(std::string label, Scene& scene, int depth) : _label(std::move(label)), _scene(scene), _depth(depth) {}

    // Makes the object for one entry, from its template if it has one, and hands the remaining
    // keys to Apply. Returns null only when the entry is not a JSON object; a bad name or an
    // unreadable template is logged and the object is made anyway.
    GameObject* CreateObject(const json& data, Transform* parent, int level = 0)
    {
        if (!data.is_object())
        {
            _where = parent ? parent->GetGameObject()->Path() + "/?" : "?";
            Error(Str("an object must be a JSON object, found ", JsonSummary(data)));
            return nullptr;
        }
        std::string name = "GameObject";
        bool named = false;
        if (data.contains("name"))
        {
            if (data["name"].is_string())
            {
                name = data["name"].get<std::string>();
                named = true;
            }
            else
            {
                // The object does not exist yet, so the log location is the parent's path with "?"
                // for the new child.
                _where = parent ? parent->GetGameObject()->Path() + "/?" : "?";
                Error(Str("name must be text, found ", JsonSummary(data["name"]), "; the object keeps its default name"));
            }
        }
        GameObject* o = nullptr;
        bool fromTemplate = false;
        if (data.contains("template"))
        {
            o = Instantiate(data["template"], parent);
            fromTemplate = o != nullptr;
        }
        // Reached without a template, and also when the template failed; in that case the entry's
        // own keys still get a plain object to land on.
        if (!o)
        {
            o = _scene.NewObject(name);
            // The hold is set before parenting and before components are added, so that no Awake
            // or OnEnable runs on a half-built object. Objects from a template got theirs in the
            // nested loader.
            o->HoldLifecycle(true);
            if (parent)
                o->GetTransform()->SetParent(parent, false);
        }
        _where = o->Path();
        // Only a name given in the entry is set, so a template's own name survives an instance
        // without one.
        if (named)
            o->SetName(name);
        // Only the root of a template instance is listed here. The objects below it were listed by
        // the nested loader, and this file reaches them by path.
        _all.push_back(o);
        return Apply(o, data, fromTemplate, level);
    }

    // The keys of an object entry other than its template and name, applied to `o`; a child entry
    // with a "path" applies them to that existing descendant (one a template made) instead.
    GameObject* Apply(GameObject* o, const json& data, bool fromTemplate, int level)
    {
        // The order of steps matters: own components first, then children, then the entries with a
        // "path", which can only be found once the children exist.
        _where = o->Path();
        static const char* known[] = {"id",    "name",       "tag",      "layer",    "active",  "position", "rotation",
                                      "scale", "components", "children", "template", "comment", "path"};
        for (auto it = data.begin(); it != data.end(); ++it)
        {
            bool ok = false;
            for (const char* k : known)
                ok = ok || it.key() == k;
            if (!ok)
                Error(Str("unknown key '", it.key(), "'"));
        }

        if (data.contains("id"))
        {
            const json& id = data["id"];
            // The first object to claim an id keeps it: emplace leaves an existing entry alone and
            // reports that through `fresh`. The later object still loads and can be reached by
            // path.
            if (!id.is_string() || id.get<std::string>().empty())
                Error("empty or non-text id; the object cannot be referenced by id");
            else if (auto [it, fresh] = _ids.emplace(id.get<std::string>(), o); !fresh)
                Error(Str("duplicate id '", id.get<std::string>(), "' (first used by '", it->second->Path(),
                          "'); this object keeps no id"));
        }
        if (data.contains("tag"))
        {
            if (data["tag"].is_string())
                o->SetTag(data["tag"].get<std::string>());
            else
                Error("tag must be text");
        }
        if (data.contains("layer"))
        {
            const json& layer = data["layer"];
            // The range is tested as a long long before the value is narrowed to int, so a huge
            // number cannot wrap into 0-31. A number written with a fraction, such as 2.0, is not
            // an integer to the parser and ends in the last branch.
            if (layer.is_number_integer() && layer.get<long long>() >= 0 && layer.get<long long>() <= 31)
                o->SetLayer(layer.get<int>());
            else if (layer.is_number_integer())
                Warning(Str("layer ", JsonSummary(layer), " is outside 0-31; the object stays on layer ", o->Layer()));
            else if (layer.is_string() && LayerMask::NameToLayer(layer.get<std::string>()) >= 0)
                o->SetLayer(LayerMask::NameToLayer(layer.get<std::string>()));
            else if (layer.is_string())
                Error(Str("no layer is named '", layer.get<std::string>(), "'"));
            else
                Error("layer must be a whole number or a layer name");
        }
        Transform* t = o->GetTransform();
        if (data.contains("position"))
        {
            Vector3 p;
            // The current position is the fallback, so [3, 4] on a template instance moves it in x
            // and y and keeps the template's z.
            if (ReadVector(data["position"], p, t->localPosition()))
                t->SetLocalPosition(p);
            else
                Error(Str("bad position ", JsonSummary(data["position"])));
        }
        if (data.contains("rotation"))
        {
            const json& r = data["rotation"];
            Vector3 e;
            float angle = 0;
            // A single number turns about z, so 90 means Euler(0, 0, 90). The next branch catches
            // numbers too large for a float, such as 1e39, before they are tried as a vector.
            if (r.is_number() && ReadFloat(r, angle))
                t->SetLocalRotation(Quaternion::Euler(0, 0, angle));
            else if (r.is_number())
                Error(Str("bad rotation ", JsonSummary(r)));
            else if (ReadVector(r, e, {}))
                t->SetLocalRotation(Quaternion::Euler(e));
            else
                Error(Str("bad rotation ", JsonSummary(r)));
        }
        if (data.contains("scale"))
        {
            Vector3 s;
            float f = 1;
            // A single number scales all axes alike: 2 becomes (2, 2, 2).
            if (data["scale"].is_number() && ReadFloat(data["scale"], f))
                t->SetLocalScale({f, f, f});
            else if (data["scale"].is_number())
                Error(Str("bad scale ", JsonSummary(data["scale"])));
            else if (ReadVector(data["scale"], s, t->localScale()))
                t->SetLocalScale(s);
            else
                Error(Str("bad scale ", JsonSummary(data["scale"])));
        }
        // A component entry with a "path" sets up a component of a child (once the children exist).
        std::vector<const json*> onChildren;
        std::vector<const json*> onDescendants;
        if (data.contains("components"))
        {
            const json& list = data["components"];
            if (!list.is_array())
                Error("components must be a list");
            else
                for (const json& c : list)
                    if (c.is_object() && c.contains("path"))
                        onChildren.push_back(&c);
                    else
                        CreateComponent(o, c, fromTemplate);
        }
        if (data.contains("active"))
        {
            if (data["active"].is_boolean())
                o->SetActive(data["active"].get<bool>());
            else
                Error("active must be true or false");
        }
        if (data.contains("children"))
        {
            const json& list = data["children"];
            // Levels count from 0, so an object at level 127 is the deepest one allowed and its
            // children are refused. An empty list there is no error. A nested template starts
            // again at level 0.
            if (!list.is_array())
                Error("children must be a list");
            else if (level + 1 >= kMaxObjectDepth && !list.empty())
                Error(Str("children nest deeper than ", kMaxObjectDepth, " levels; the ones below are not loaded"));
            else
                for (const json& c : list)
                    if (c.is_object() && c.contains("path"))
                        onDescendants.push_back(&c);
                    else
                        CreateObject(c, t, level + 1);
        }
        for (const json* c : onChildren)
        {
            // Creating the children moved _where to other objects, so it is set back before
            // anything is logged for this one.
            _where = o->Path();
            const json& path = (*c)["path"];
            Transform* child = path.is_string() && !path.get<std::string>().empty() ? t->Find(path.get<std::string>()) : nullptr;
            if (!child)
            {
                Error(Str("no child at path ", JsonSummary(path), " for the component ", c->value("type", std::string("?"))));
                continue;
            }
            // Merging is on, so the entry changes the child's existing component of that class and
            // adds one only when there is none.
            CreateComponent(child->GetGameObject(), *c, true);
        }
        // These come after the component entries above, and pending fields are applied in queue
        // order. If both kinds of entry set the same field of a child, the value from this loop
        // wins.
        for (const json* c : onDescendants)
        {
            _where = o->Path();
            const json& path = (*c)["path"];
            Transform* child = path.is_string() && !path.get<std::string>().empty() ? t->Find(path.get<std::string>()) : nullptr;
            if (!child)
                Error(Str("no child at path ", JsonSummary(path), " to apply an entry to"));
            else if (c->contains("template") || c->contains("name"))
                Error(Str("the entry for the child at path ", JsonSummary(path), " may not name a template or a new name"));
            else
                Apply(child->GetGameObject(), *c, true, level + 1);
        }
        return o;
    }

    // Fills the queued fields once all objects of the file exist. Entries run in the order they
    // were queued, so a later one overrides an earlier one; within one entry the fields go in key
    // order, since json keeps object keys sorted.
    void SetFields()
    {
        for (PendingFields& p : _pending)
        {
            Component* c = p.component.Get();
            // The handle gives null when the component has gone since it was queued; its fields
            // are then skipped without a message.
            if (!c)
                continue;
            _where = c->GetGameObject()->Path();
            const ClassInfo& cls = c->GetClass();
            for (auto it = p.fields->begin(); it != p.fields->end(); ++it)
            {
                const FieldInfo* f = cls.FindField(it.key());
                if (!f)
                {
                    Error(Str("unknown field '", it.key(), "' of ", cls.FullName()));
                    continue;
                }
                // From here on messages name this field, including those FromJson reports through
                // this context. It must be cleared on both ways out, or later messages would blame
                // the wrong field.
                _field = f->name;
                if (ExtendsTable(c, *f, it.value()))
                {
                    _field.clear();
                    continue;
                }
                Value v = f->type->FromJson(it.value(), *this);
                if (!f->Set(c, v))
                    Error(Str("field '", f->name, "' of ", cls.FullName(), " cannot take ", JsonSummary(it.value())));
                _field.clear();
            }
        }
    }

    // {"extend": true, "keys": [...], "values": [...]} adds to the table the field holds (the
    // template's) rather than replacing it. True when the value was such a request (done or refused).
    bool ExtendsTable(Component* c, const FieldInfo& f, const json& data)
    {
        if (!data.is_object() || !data.contains("extend"))
            return false;
        const json& extend = data["extend"];
        if (!extend.is_boolean())
        {
            Error("\"extend\" must be true or false");
            return true;
        }
        // An explicit false is treated like a missing key: the caller goes on to replace the field
        // as usual.
        if (!extend.get<bool>())
            return false;
        if (f.type->Kind() != TypeKind::EditorDictionary)
        {
            Error(Str("\"extend\" adds pairs to a table; ", f.type->Name(), " is not one, so the field is left as it was"));
            return true;
        }
        Value added = f.type->FromJson(data, *this);
        if (!f.type->AddEntries(f.Get(c), added))
            Error("the table could not be extended");
        return true;
    }

    // ---- DataContext ----
    GameObject* ResolveObject(const json& ref) override
    {
        if (!ref.is_object() || !ref.contains("ref") || !ref["ref"].is_string())
        {
            Error(Str("a reference must look like {\"ref\": \"id or path\"}, found ", JsonSummary(ref)));
            return nullptr;
        }
        std::string key = ref["ref"].get<std::string>();
        if (auto it = _ids.find(key); it != _ids.end())
            return it->second;
        if (GameObject* byPath = FindPath(key))
            return byPath;
        Error(Str("broken reference '", key, "': no object has that id or path"));
        return nullptr;
    }

    // The optional "component" key picks a more exact class than the field asks for. It must
    // derive from the field's class, so that the field cannot receive a component of an unrelated
    // type.
    Component* ResolveComponent(const json& ref, const ClassInfo& cls) override
    {
        GameObject* o = ResolveObject(ref);
        if (!o)
            return nullptr;
        const ClassInfo* want = &cls;
        if (ref.contains("component"))
        {
            const json& name = ref["component"];
            const ClassInfo* named = name.is_string() ? ClassRegistry::FindLoose(name.get<std::string>()) : nullptr;
            if (!named || !named->IsSubclassOf(cls))
            {
                Error(Str("broken reference: '", JsonSummary(name), "' is not a component class of type ", cls.FullName()));
                return nullptr;
            }
            want = named;
        }
        Component* c = o->GetComponent(*want);
        if (!c)
            Error(Str("broken reference: '", o->Path(), "' has no ", want->FullName(), " component"));
        return c;
    }

    void Error(std::string_view message) override { Log::Error(Located(message)); }
    void Warning(std::string_view message) override { Log::Warning(Located(message)); }

    std::vector<GameObject*> roots;

private:
    // Builds the log prefix, for instance "scenes/a.json: object 'Player', field 'speed': ...".
    // The object and field parts are left out while they are empty.
    std::string Located(std::string_view message) const
    {
        std::string where = _where.empty() ? std::string() : Str(": object '", _where, "'");
        if (!_field.empty())
            where += Str(", field '", _field, "'");
        return Str(_label, where, ": ", message);
    }

    // `fields` points into the loaded document, while the component is held by a handle because it
    // may be gone by the time SetFields runs.
    struct PendingFields
    {
        Handle<Component> component;
        const json* fields;
    };

    // Finds or adds the component and sets "enabled" at once, but only queues "fields", since
    // those may refer to objects not created yet.
    void CreateComponent(GameObject* o, const json& c, bool mergeIntoExisting)
    {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        {
            Error(Str("a component needs a \"type\", found ", JsonSummary(c)));
            return;
        }
        std::string type = c["type"].get<std::string>();
        const ClassInfo* cls = ClassRegistry::FindLoose(type);
        if (!cls || !cls->IsComponent())
        {
            Error(Str("unknown component class '", type, "'"));
            return;
        }
        // The bases of every component do nothing on their own; an object never carries one.
        if (cls == &Component::StaticClass() || cls == &Behaviour::StaticClass() || cls->IsAbstract())
        {
            Warning(Str("'", type, "' is a base class of components, not one to add; it is left out"));
            return;
        }
        Component* comp = nullptr;
        // An object already has its Transform, so an entry of that class configures it whatever
        // the merge flag says.
        if (cls == &Transform::StaticClass())
            comp = o->GetTransform();
        else if (mergeIntoExisting)
            comp = o->GetComponent(*cls);
        if (!comp)
            comp = o->AddComponent(*cls);
        if (!comp)
        {
            Error(Str("component class '", type, "' cannot be created"));
            return;
        }
        if (c.contains("enabled"))
        {
            if (c["enabled"].is_boolean())
                comp->SetEnabled(c["enabled"].get<bool>());
            else
                Error("enabled must be true or false");
        }
        if (c.contains("fields"))
        {
            if (c["fields"].is_object())
                _pending.push_back({Handle<Component>(comp), &c["fields"]});
            else
                Error(Str("fields of ", type, " must be an object"));
        }
    }

    // Builds one template instance below `parent` from the first entry of the file's "objects"
    // list, or from the document itself when it has no such list. Null tells CreateObject to make
    // a plain object instead.
    GameObject* Instantiate(const json& pathData, Transform* parent)
    {
        if (!pathData.is_string())
        {
            Error("template must be a path");
            return nullptr;
        }
        if (_depth >= kMaxTemplateDepth)
        {
            Error("templates nest too deeply (a template may include itself)");
            return nullptr;
        }
        std::string path = pathData.get<std::string>();
        // This pointer must live until the nested SetFields is done, because the queued fields
        // point into the document.
        std::shared_ptr<const json> file = SceneLoader::ReadShared(Engine::Current().ContentPath("templates/" + path + ".json"));
        if (!file)
        {
            Error(Str("template '", path, "' could not be read"));
            return nullptr;
        }
        const json& doc = *file;
        const json& rootData = doc.contains("objects") && doc["objects"].is_array() && !doc["objects"].empty()
                                   ? doc["objects"][0]
                                   : doc;
        Loader nested("templates/" + path + ".json", _scene, _depth + 1);
        GameObject* o = nested.CreateObject(rootData, parent);
        // The template's fields are set here, before the caller queues or sets its own, so values
        // on the instance override the template's.
        nested.SetFields();
        // Components listed on the instance add to (or, for a class the template has, update) the template's.
        return o;
    }

    // Splits at the first slash: "Player/Arm/Hand" looks for a root named "Player" and then for
    // "Arm/Hand" below it. Several roots may share a name; one without the rest of the path is
    // passed over and the search goes on.
    GameObject* FindPath(const std::string& path)
    {
        size_t slash = path.find('/');
        std::string first = path.substr(0, slash);
        for (GameObject* o : _all)
        {
            // An object created below the `parent` given to Build also counts as a root, because
            // that parent is not in _all.
            if (o->ParentObject() && std::find(_all.begin(), _all.end(), o->ParentObject()) != _all.end())
                continue; // only roots of this file start a path
            if (o->Name() != first)
                continue;
            if (slash == std::string::npos)
                return o;
            if (Transform* t = o->GetTransform()->Find(path.substr(slash + 1)))
                return t->GetGameObject();
        }
        return nullptr;
    }

    std::string _label;
    Scene& _scene;
    int _depth;
    std::string _where;
    std::string _field;
    std::map<std::string, GameObject*> _ids;
    std::vector<GameObject*> _all;
    std::vector<PendingFields> _pending;
};

} // namespace

std::vector<GameObject*> SceneLoader::Build(const json& doc, std::string_view label, Scene& scene, Transform* parent)
{
    // Depth 0 marks the outermost file. The loader ends with this call, so `doc` need not live
    // longer than that.
    Loader loader{std::string(label), scene, 0};
    std::vector<GameObject*> roots;
    if (doc.is_object() && doc.contains("objects"))
    {
        // Nothing has been created at this point, so returning early leaves no objects with unset
        // fields.
        if (!doc["objects"].is_array())
        {
            loader.Error("\"objects\" must be a list");
            return roots;
        }
        for (const json& o : doc["objects"])
            if (GameObject* g = loader.CreateObject(o, parent))
                roots.push_back(g);
    }
    else if (doc.is_object())
    {
        if (GameObject* g = loader.CreateObject(doc, parent))
            roots.push_back(g);
    }
    else
        loader.Error("the file must hold a JSON object");
    // Must come after the loops above: references are looked up among all the objects of the file.
    loader.SetFields();
    return roots;
}

void SceneLoader::ReleaseAndActivate(const std::vector<GameObject*>& roots)
{
    // Handles instead of raw pointers, because an Awake run for one root may destroy another root
    // that is still waiting.
    std::vector<Handle<GameObject>> handles(roots.begin(), roots.end());
    for (auto& h : handles)
        if (GameObject* g = h.Get())
        {
            // Lifts the hold from the whole tree with an explicit stack. The visiting order does
            // not matter, as no activation is started in this pass.
            std::vector<GameObject*> stack{g};
            while (!stack.empty())
            {
                GameObject* o = stack.back();
                stack.pop_back();
                o->HoldLifecycle(false);
                for (Transform* c : o->GetTransform()->Children())
                    stack.push_back(c->GetGameObject());
            }
        }
    // A second pass, so that the hold is off for all the trees before the first activation runs.
    // Roots that are not active in the hierarchy are skipped.
    for (auto& h : handles)
        if (GameObject* g = h.Get(); g && g->ActiveInHierarchy())
            g->ActivateTree();
}

} // namespace engine
