/*
 * Plays the game with random input and watches for logged errors and for a player who does not
 * come to rest. Run asks NextAction for one line of playthrough script at a time and has the
 * Runner carry it out, until the frames are used up, the game quits or a check fails. After every
 * 40 actions SettlesWithoutInput lets the game go on untouched. The latest 20 actions are kept for
 * the failure message.
 */
#include "app/playthrough/Monkey.h"

#include <sstream>

#include "app/playthrough/PlaythroughRunner.h"
#include "app/playthrough/PlaythroughScript.h"
#include "core/character/PlayerCharacter.h"
#include "core/character/PlayerServices.h"
#include "core/inventory/InventoryObject.h"
#include "core/movement/AnMovementMainObject.h"
#include "engine/camera/Camera.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Instance.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/widgets/Selectable.h"
#include "frontend/cutscenes/SpeechBubbleBig.h"
#include "frontend/menus/GamePauseUIManager.h"

namespace playthrough
{
namespace
{

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

bool Busy(const PlayerCharacter& player)
{
    // Any state but the two idle ones counts as busy. PlayerObjectMove is the exception: it is
    // busy only while some climb has PlayerJumping set.
    const StateID s = player.CurrentStateID();
    if (s == StateID::PlayerObjectMove)
    {
        // Standing on a climb's place is a rest: the player waits there for the next tap.
        for (auto* climb : engine::FindObjectsOfType<AnMovementMainObject>())
            if (climb->PlayerJumping)
                return true;
        return false;
    }
    return s != StateID::PlayerIdle && s != StateID::PlayerLongIdle;
}

// Something that waits on the player rather than on time: an open dialogue box, the pause menu
// or the hint page.
bool WaitsOnThePlayer()
{
    for (auto* bubble : engine::FindObjectsOfType<SpeechBubbleBig>())
        if (bubble->GetGameObject()->ActiveInHierarchy())
            return true;
    for (auto* menu : engine::FindObjectsOfType<GamePauseUIManager>())
        if (menu->PauseMenuOpened)
            return true;
    // The open hint page holds the player in its device's opening gesture until it is closed.
    return PlayerServices::Ask(PlayerServices::HintPageOpen());
}

constexpr size_t kRecent = 20;

} // namespace

// The seed fixes the random numbers, not the actions: these also depend on which objects are there
// at each step and in what order they are found.
Monkey::Monkey(engine::Engine& engine, uint64_t seed) : _engine(engine), _random(seed) {}

std::vector<engine::GameObject*> Monkey::Touchable() const
{
    // An object can be listed more than once, for instance with both a collider and a selectable,
    // and is then picked more often.
    std::vector<engine::GameObject*> out;
    for (auto* c : engine::FindObjectsOfType<engine::Collider2D>())
        if (c->IsActiveAndEnabled() && !c->GetGameObject()->IsDestroyPending())
            out.push_back(c->GetGameObject());
    for (auto* s : engine::FindObjectsOfType<engine::Selectable>())
        if (s->IsInteractable() && s->GetGameObject()->ActiveInHierarchy() && !s->GetGameObject()->IsDestroyPending())
            out.push_back(s->GetGameObject());
    return out;
}

std::string Monkey::Pick(const std::vector<std::string>& from)
{
    // The list must not be empty, since size() - 1 would wrap around to a huge index. NextAction
    // checks its keys before calling.
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(_random)];
}

std::string Monkey::NextAction()
{
    std::vector<engine::GameObject*> touchable = Touchable();
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // This one number picks the kind of action: 45% tap an object, 15% a point, 10% drag an item,
    // 5% tap the body, 5% press a key and 20% wait. A kind that is not possible falls through to
    // the next test: 0.3 with nothing to touch becomes a tap on a point.
    const double roll = unit(_random);
    auto anyObject = [&]() -> std::string {
        return touchable.empty() ? std::string()
                                 : Quoted(touchable[std::uniform_int_distribution<size_t>(0, touchable.size() - 1)(_random)]->Path());
    };
    if (roll < 0.45)
        if (std::string o = anyObject(); !o.empty())
            return "tap " + o;
    if (roll < 0.6)
    {
        // A point the main camera sees.
        if (const engine::Camera* camera = engine::Camera::main())
        {
            // orthographicSize is half the height of the view, and the random factor runs from -1
            // to 1. With a size of 5, an aspect of 1.6 and the camera at x = 10, w is 8 and x
            // falls between 2 and 18.
            const engine::Vector3 c = camera->GetTransform()->position();
            const float h = camera->orthographicSize;
            const float w = h * camera->aspect();
            std::ostringstream line;
            line << "tap " << c.x + static_cast<float>(unit(_random) * 2 - 1) * w << " "
                 << c.y + static_cast<float>(unit(_random) * 2 - 1) * h;
            return line.str();
        }
    }
    if (roll < 0.7)
        if (PlayerCharacter* player = PlayerCharacter::Instance(); player && player->PlayerInventory)
        {
            std::vector<std::string> keys;
            for (const auto& item : player->PlayerInventory->InventoryObjects)
                if (item)
                    keys.push_back(item->Key);
            // Without an item to drag or an object to drop it on, the roll also passes the next
            // test and becomes "tap body".
            if (std::string o = anyObject(); !keys.empty() && !o.empty())
                return "drag " + Quoted(Pick(keys)) + " to " + o;
        }
    if (roll < 0.75)
        return "tap body";
    // Escape is listed twice, so it makes up half of the key presses.
    if (roll < 0.8)
        return "key " + Pick({"Escape", "Escape", "Space", "Return"});
    if (roll < 0.9)
        return "wait " + std::to_string(std::uniform_int_distribution<int>(1, 30)(_random)) + " frames";
    return "wait " + std::to_string(std::uniform_int_distribution<int>(1, 5)(_random)) + "s";
}

bool Monkey::SettlesWithoutInput(Runner& runner, std::string& state)
{
    const Script second = ParseScript("wait 1s", "monkey");
    // The player is checked before each wait, so a limit of 10 would mean 11 checks over 10
    // seconds, all of them busy, before the answer is false.
    for (int s = 0; s <= static_cast<int>(kStuckSeconds); ++s)
    {
        // Fetched anew each time, as the player may change or vanish during a wait. A missing or
        // inactive player counts as settled.
        PlayerCharacter* player = PlayerCharacter::Instance();
        if (!player || !player->GetGameObject()->ActiveInHierarchy() || !Busy(*player) || WaitsOnThePlayer() ||
            engine::Application::Get().QuitRequested())
            return true;
        // Keeps the latest busy state for the caller's failure message.
        state = engine::EnumName(player->CurrentStateID());
        runner.Run(second);
    }
    return false;
}

MonkeyResult Monkey::Run(Runner& runner, long frames)
{
    MonkeyResult result;
    std::vector<std::string> errors;
    // The sink writes to the local errors list, so it must be removed before Run returns; failures
    // therefore leave the loop with break.
    const int sink = engine::Log::AddSink([&](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error)
            errors.push_back(line.text);
    });
    const long start = static_cast<long>(_engine.Clock().frameCount);
    auto fail = [&](const std::string& why) {
        result.ok = false;
        std::ostringstream m;
        m << why << "\nthe last actions, oldest first:";
        for (const std::string& a : _recent)
            m << "\n  " << a;
        result.message = m.str();
    };
    int sinceQuiet = 0;
    while (static_cast<long>(_engine.Clock().frameCount) - start < frames && !engine::Application::Get().QuitRequested())
    {
        std::string line = NextAction();
        // Noted before it is carried out, so the action that causes a failure is the last one in
        // the message.
        _recent.push_back("t " + std::to_string(_engine.Clock().time) + " s: " + line);
        if (_recent.size() > kRecent)
            _recent.pop_front();
        // A random step that cannot be taken (an item whose panel is closed, an object gone) is
        // only a missed move; what the game logs is what counts.
        runner.Run(ParseScript(line, "monkey"));
        ++result.actions;
        if (!errors.empty())
        {
            fail("error line: " + errors.front());
            break;
        }
        // Now and then the monkey takes its hands off and the game must come to rest by itself.
        if (++sinceQuiet >= 40)
        {
            sinceQuiet = 0;
            std::string state;
            if (!SettlesWithoutInput(runner, state))
            {
                fail("the player stayed in " + state + " for " + std::to_string(static_cast<int>(kStuckSeconds)) +
                     " s of game time with no input");
                break;
            }
            // Errors can also be logged during the quiet time, so they are checked again before
            // the next action.
            if (!errors.empty())
            {
                fail("error line: " + errors.front());
                break;
            }
        }
    }
    engine::Log::RemoveSink(sink);
    // This can exceed the frames asked for, because the limit is only tested between actions and
    // one action can last many frames.
    result.frames = static_cast<long>(_engine.Clock().frameCount) - start;
    return result;
}

} // namespace playthrough
