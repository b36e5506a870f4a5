#pragma once
// A local log of play sessions in Location 1, kept in "/Sessions.xml" of the persistent data
// folder and only ever written. A session runs from the moment "Location_1" becomes the active
// scene until another scene does (leaving through the loader scene closes it); it counts
// creature-book additions and solved key minigames and notes which of Location 1's machines were
// completed. The file is rewritten whenever a session closes; a session open when the run ends is
// not logged. Game time is scaled time, so paused time does not count.
//
// One Metrics serves the run: it is kept across scene loads, and one that a scene brings along
// later destroys its own object (two would each append their own copy of the log to one file).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/Behaviour.h"

namespace engine
{
class Scene;
}

class Metrics : public engine::Behaviour
{
    ENGINE_CLASS(Metrics, engine::Behaviour)

public:
    struct Sessions
    {
        struct Session
        {
            int SessionNumber = 0;
            // Minutes of game time.
            float TimePlayed = 0.0f;
            int AnimalsCollected = 0;
            int TipsUsed = 0;
            bool Window1Completed = false;
            bool Window2Completed = false;
            bool GameCompleted = false;

            bool operator==(const Session&) const = default;
        };
        std::vector<Session> SessionsList;
    };

    static constexpr std::string_view kFileName = "/Sessions.xml";
    static constexpr std::string_view kSessionScene = "Location_1";

    void Start() override;
    void OnDestroy() override;

    Sessions SessionsObject;
    std::optional<Sessions::Session> CurrentSession;

    // The file's text of a log, and the log of a file's text (nothing when it is no session log,
    // with the reason in `error`).
    static std::string Write(const Sessions& sessions);
    static std::optional<Sessions> Read(std::string_view text, std::string* error = nullptr);
    static std::string FilePath();

private:
    // The log in the file, or a new empty one.
    // The log on storage; a file that cannot be read gives an empty log and marks it damaged.
    static Sessions Load(bool& damaged);
    void OnActiveSceneChanged(engine::Scene* to);
    void Save();
    template <class F>
    void Subscribe(engine::Event<>& event, F&& change);

    double _startTime = 0.0;
    // The file could not be read; a numbered copy of it is kept before it is first replaced.
    bool _damaged = false;
    struct Subscription
    {
        engine::Event<>* event;
        engine::Event<>::Token token;
    };
    std::vector<Subscription> _subscriptions;
};
