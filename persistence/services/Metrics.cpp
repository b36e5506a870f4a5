/*
 * Keeps the play-session log in memory and rewrites its XML file each time a session closes. Start
 * loads the earlier log, then listens for scene changes and for the gameplay notices. Entering the
 * session scene opens CurrentSession, the notices change it while it is open, and the next change
 * to another scene times it, appends it to SessionsObject and calls Save. Write and Read are the
 * two halves of one file format and have to change together. A file that cannot be read sets a
 * damage flag, which holds back overwriting until a copy is kept.
 */
#include "persistence/services/Metrics.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/object/Instance.h"
#include "engine/prefs/PersistentData.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/XmlElement.h"
#include "engine/services/XmlValueText.h"
#include "persistence/services/PlaySessionEvents.h"

using engine::Log;
using engine::Str;
using engine::XmlElement;
using engine::XmlValueText;

// No fields are registered, so the log's state comes from the file and the running game, not from
// scene data.
ENGINE_DEFINE_CLASS(Metrics, "Metrics") {}

namespace
{
// These element names are the file format. A log with another root name is refused by Read, while
// one with another list name reads as empty.
const char* const kRoot = "All_sessions";
const char* const kList = "Sessions";
const char* const kEntry = "Session";

// How one session's fields are written: the attribute names in file order.
struct SessionAttributes
{
    // Renaming an attribute loses its value from existing files without an error, since
    // ReadAttribute takes an absent attribute as the default.
    static constexpr const char* Number = "Session_number";
    static constexpr const char* Time = "Time_played";
    static constexpr const char* Animals = "Animals_collected";
    static constexpr const char* Tips = "Tips_used";
    static constexpr const char* Window1 = "Window_1_completed";
    static constexpr const char* Window2 = "Window_2_completed";
    static constexpr const char* Game = "Game_completed";
};

// Reads attribute `name` with `parse` into `out`; an absent attribute keeps the default, as the
// serialiser does, and one that does not parse makes the file unreadable.
template <class T, class Parse>
bool ReadAttribute(const XmlElement& e, const char* name, Parse parse, T& out, std::string& error)
{
    const std::string* text = e.Attribute(name);
    if (!text)
        return true;
    auto value = parse(*text);
    if (!value)
    {
        error = Str("attribute ", name, "=\"", *text, "\" is not a value of its kind");
        return false;
    }
    out = *value;
    return true;
}
} // namespace

std::string Metrics::FilePath() { return engine::PersistentData::File(kFileName); }

std::string Metrics::Write(const Sessions& sessions)
{
    using A = SessionAttributes;
    XmlElement root(kRoot);
    // Read does not look at these two declarations; they are fixed text of the written form.
    root.SetAttribute("xmlns:xsd", "http://www.w3.org/2001/XMLSchema");
    root.SetAttribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    XmlElement list(kList);
    for (const Sessions::Session& s : sessions.SessionsList)
    {
        XmlElement e(kEntry);
        e.SetAttribute(A::Number, XmlValueText::Int(s.SessionNumber));
        e.SetAttribute(A::Time, XmlValueText::Float(s.TimePlayed));
        e.SetAttribute(A::Animals, XmlValueText::Int(s.AnimalsCollected));
        e.SetAttribute(A::Tips, XmlValueText::Int(s.TipsUsed));
        e.SetAttribute(A::Window1, XmlValueText::Bool(s.Window1Completed));
        e.SetAttribute(A::Window2, XmlValueText::Bool(s.Window2Completed));
        e.SetAttribute(A::Game, XmlValueText::Bool(s.GameCompleted));
        list.AddChild(std::move(e));
    }
    root.AddChild(std::move(list));
    return root.WriteDocument();
}

// All or nothing: one attribute that does not parse rejects the whole log, so a partly understood
// file is never taken for a complete one and written back shortened.
std::optional<Metrics::Sessions> Metrics::Read(std::string_view text, std::string* error)
{
    using A = SessionAttributes;
    // Reasons are collected here because the caller may pass no error string.
    std::string why;
    auto fail = [&](std::string reason) -> std::optional<Sessions> {
        if (error)
            *error = std::move(reason);
        return std::nullopt;
    };
    std::optional<XmlElement> root = XmlElement::Parse(text, &why);
    if (!root)
        return fail(why);
    if (root->Name() != kRoot)
        return fail(Str("the root element is <", root->Name(), ">, not <", kRoot, ">"));
    Sessions out;
    const XmlElement* list = root->Child(kList);
    // A proper root without a list is a valid log with no sessions, not a damaged one.
    if (!list)
        return out;
    auto toInt = [](const std::string& t) { return XmlValueText::ParseInt32(t); };
    auto toFloat = [](const std::string& t) { return XmlValueText::ParseFloat(t); };
    auto toBool = [](const std::string& t) { return XmlValueText::ParseBool(t); };
    // Children with other names are passed over, and the sessions keep their file order.
    for (const XmlElement* e : list->ChildrenNamed(kEntry))
    {
        Sessions::Session s;
        if (!ReadAttribute(*e, A::Number, toInt, s.SessionNumber, why) ||
            !ReadAttribute(*e, A::Time, toFloat, s.TimePlayed, why) ||
            !ReadAttribute(*e, A::Animals, toInt, s.AnimalsCollected, why) ||
            !ReadAttribute(*e, A::Tips, toInt, s.TipsUsed, why) ||
            !ReadAttribute(*e, A::Window1, toBool, s.Window1Completed, why) ||
            !ReadAttribute(*e, A::Window2, toBool, s.Window2Completed, why) ||
            !ReadAttribute(*e, A::Game, toBool, s.GameCompleted, why))
            return fail(why);
        out.SessionsList.push_back(s);
    }
    return out;
}

// A missing file and an unreadable one both give an empty log; only the flag tells them apart, and
// Save depends on it to know that there is something to keep a copy of.
Metrics::Sessions Metrics::Load(bool& damaged)
{
    damaged = false;
    std::string path = FilePath();
    std::error_code ec;
    // The overload with an error code reports a failed check through ec and does not throw.
    if (!std::filesystem::exists(path, ec))
        return {};
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    std::optional<Sessions> read = in.bad() ? std::nullopt : Read(text, &why);
    if (!read)
    {
        Log::Warning(Str("the play-session log '", path, "' cannot be read (", in.bad() ? "read error" : why,
                         "); a new log starts, and the file is kept aside before it is replaced"));
        damaged = true;
        return {};
    }
    // A log without sessions counts as none, so numbering starts again.
    return read->SessionsList.empty() ? Sessions{} : *read;
}

// Writes the whole list each time, so sessions that a failed save left out of the file are still
// in memory and go out with the next one.
void Metrics::Save()
{
    if (!engine::PersistentData::EnsureFolder())
        return;
    // The flag falls only once a copy is kept, so a failed copy skips this write and is tried
    // again at the next save, and a successful one is made just once.
    if (_damaged && engine::PersistentData::KeepDamagedCopy(FilePath()))
        _damaged = false;
    // A damaged log is not replaced before a copy of it is kept.
    if (!_damaged)
        engine::PersistentData::WriteFileAtomically(FilePath(), Write(SessionsObject));
}

template <class F>
void Metrics::Subscribe(engine::Event<>& event, F&& change)
{
    // The event can outlive this component, so the listener holds a handle and tests it on each
    // notice.
    engine::Handle<Metrics> self(this);
    auto token = event.Add([self, change = std::forward<F>(change)] {
        Metrics* m = self.Get();
        // Outside a session the notice is ignored, whoever raised it.
        if (m && m->CurrentSession)
            change(*m->CurrentSession);
    });
    // The event's address is kept for OnDestroy, so only events that outlive this component may be
    // passed in.
    _subscriptions.push_back({&event, token});
}

void Metrics::Start()
{
    // A second instance leaves before it loads or subscribes to anything, so notices are not
    // counted twice.
    if (!engine::Instance<Metrics>::Register(this))
        return;
    // Loaded before the scene handler is added, because a session takes its number from the length
    // of this list.
    SessionsObject = Load(_damaged);
    GetGameObject()->DontDestroyOnLoad();

    engine::Handle<Metrics> self(this);
    // The scene manager ends with the engine; its handler only holds a handle.
    engine::SceneManager::Get().activeSceneChanged.Add([self](engine::Scene*, engine::Scene* to) {
        if (Metrics* m = self.Get())
            m->OnActiveSceneChanged(to);
    });
    // The two counters grow with every notice raised during a session, repeats included; the three
    // completion flags below stay true however often their notice comes.
    Subscribe(PlaySessionEvents::AddedToCollection(), [](Sessions::Session& s) { ++s.AnimalsCollected; });
    Subscribe(PlaySessionEvents::KeyGameSolved(), [](Sessions::Session& s) { ++s.TipsUsed; });
    Subscribe(PlaySessionEvents::ConveyerCompleted(), [](Sessions::Session& s) { s.Window1Completed = true; });
    Subscribe(PlaySessionEvents::PultCompleted(), [](Sessions::Session& s) { s.Window2Completed = true; });
    Subscribe(PlaySessionEvents::CopterCompleted(), [](Sessions::Session& s) { s.GameCompleted = true; });
}

void Metrics::OnDestroy()
{
    // The notices are static and outlive the run's engine.
    for (const Subscription& s : _subscriptions)
        s.event->Remove(s.token);
    _subscriptions.clear();
    engine::Instance<Metrics>::Forget(this);
}

void Metrics::OnActiveSceneChanged(engine::Scene* to)
{
    if (to && to->Name() == kSessionScene)
    {
        // A session still open is dropped unlogged.
        Sessions::Session s;
        // Numbers start at 0 and are the session's index in the list: with three sessions logged,
        // the new one gets 3. A dropped session was never appended, so its number is used again.
        s.SessionNumber = static_cast<int>(SessionsObject.SessionsList.size());
        CurrentSession = s;
        _startTime = engine::Time::timeAsDouble();
        return;
    }
    // Changes between other scenes end here. A change to no scene at all also reaches this point
    // and closes an open session.
    if (!CurrentSession)
        return;
    // Seconds become minutes: a start at 30.0 and an end at 120.0 give 1.5. The subtraction is
    // done in double and narrowed last, which keeps short sessions exact late in a long run.
    CurrentSession->TimePlayed = static_cast<float>((engine::Time::timeAsDouble() - _startTime) / 60.0);
    SessionsObject.SessionsList.push_back(*CurrentSession);
    // Closed before the save, so notices raised from here until the next session are ignored.
    CurrentSession.reset();
    Save();
}
