#pragma once
// A playthrough script: the steps a player takes in a scene, with waits and expectations between
// them, one per line. docs/playthrough-format.md describes the language.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace playthrough
{

// Something the runner checks: now (expect) or every frame until it holds (wait until).
struct Condition
{
    enum class Kind
    {
        PlayerState,    // player state PlayerIdle
        PlayerForm,     // player form CubeHead
        Active,         // "Name" active
        Field,          // "Name" Component.Field == value
        Exists,         // "Name" exists
        Playing,        // "Name" playing "animation" (its skeleton's track 0)
        InventoryHas,   // inventory has "key"
        InventoryCount, // inventory count 2
        Effect,         // effect Book
        Log,            // log "exact line"
        LogContaining,  // log containing "part of a line"
        Sound,          // sound "name"
    };
    Kind kind = Kind::PlayerState;
    bool negated = false;
    std::string subject;   // the object, item key, state, form, effect, line or sound
    std::string component; // Field: the component's class name
    std::string field;     // Field: the field's name; Playing: the animation
    std::string op = "=="; // Field, InventoryCount: == != < <= > >=
    nlohmann::json value;  // Field, InventoryCount: the expected value

    // How the condition reads in a script (for messages).
    std::string Describe() const;
};

struct Step
{
    enum class Kind
    {
        TapObject,   // tap "Name"
        TapPoint,    // tap 1.5 -2
        TapBody,     // tap body
        Drag,        // drag "item key" to "Name"
        Key,         // key Escape
        WaitSeconds, // wait 1.5s
        WaitFrames,  // wait 30 frames
        WaitUntil,   // wait until <condition> [within 10s]
        Expect,      // expect <condition>
    };
    Kind kind = Kind::WaitFrames;
    int line = 0;
    std::string text; // the line as written, without its comment
    std::string target;
    std::string item;
    float x = 0.0f, y = 0.0f;
    double amount = 0.0; // seconds or frames
    double within = 20.0;
    Condition condition;

    // Steps that act on the game: expectations of logs and sounds look at what happened since the
    // last one of these.
    bool IsAction() const { return kind == Kind::TapObject || kind == Kind::TapPoint || kind == Kind::TapBody || kind == Kind::Drag || kind == Kind::Key; }
};

struct Script
{
    std::string name;  // the file's name, for messages
    std::string scene; // `scene "Name"`; empty: the command line gives it
    std::vector<Step> steps;
    std::vector<std::string> errors; // "file:line: message", one per line that could not be read
};

// Reads a script; lines that cannot be read are listed in `errors` (and left out of the steps).
Script ParseScript(const std::string& text, const std::string& name = "script");
std::optional<Script> LoadScript(const std::string& path, std::string& error);

} // namespace playthrough
