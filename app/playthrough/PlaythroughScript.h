#pragma once
// A playthrough script: the steps a player takes in a scene, with waits and expectations between
// them, one per line. docs/playthrough-format.md describes the language.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace playthrough
{

// Where a pointer step acts: a world point, an object's middle, or a point in an object's own space.
struct Point
{
    enum class Form
    {
        World,  // 1.5 -2
        Object, // "Name": its collider's middle, else its interface rectangle's, else its position
        Local,  // "Name" 0.5 0: a point in the object's local space
    };
    Form form = Form::World;
    std::string name;
    float x = 0.0f, y = 0.0f;

    // How the point reads in a script (for messages).
    std::string Describe() const;
};

// Something the runner checks: now (expect) or every frame until it holds (wait until).
struct Condition
{
    enum class Kind
    {
        PlayerState,     // player state PlayerIdle
        PlayerForm,      // player form CubeHead
        Active,          // "Name" active
        Field,           // ["Name"] Component.Field[index] == value
        FieldCount,      // ["Name"] Component.Field count == 6
        Exists,          // "Name" exists
        Playing,         // "Name" playing "animation" [on track N]
        SlotShows,       // "Name" slot "slot" shows "attachment"
        Position,        // "Name" x < 2 (or y)
        Near,            // "Name" near 1 2 [within 0.1]
        Volume,          // "Name" volume "sound" == 0.5
        InventoryHas,    // inventory has "key"
        InventoryCount,  // inventory count 2
        Effect,          // effect Book
        Log,             // log "exact line"
        LogContaining,   // log containing "part of a line"
        Sound,           // sound "name"
        Scene,           // scene "Name"
        Checkpoint,      // checkpoint
        CursorVisible,   // cursor visible
        CollectionHas,   // collection has "ID"
        StorytellersHas, // storytellers has "Key"
    };
    Kind kind = Kind::PlayerState;
    bool negated = false;
    // The object, item key, state, form, effect, line, sound, scene, creature ID or storyteller key;
    // empty for a field of the first component of its class in the open scenes.
    std::string subject;
    std::string component;      // Field, FieldCount: the component's class name
    std::string field;          // Field: the field's name; Playing: the animation; SlotShows: the
                                // slot; Position: "x" or "y"; Volume: the sound
    std::string attachment;     // SlotShows
    std::vector<size_t> index;  // Field: element indexes ([2] or [1,3])
    int track = 0;              // Playing
    float x = 0.0f, y = 0.0f;   // Near
    double distance = 0.1;      // Near
    std::string op = "==";      // Field, FieldCount, Position, Volume, InventoryCount: == != < <= > >=
    nlohmann::json value;       // Field, FieldCount, Position, Volume, InventoryCount: the expected value

    // How the condition reads in a script (for messages).
    std::string Describe() const;
};

struct Step
{
    enum class Kind
    {
        TapObject,   // tap "Name" (or "Name" DX DY)
        TapPoint,    // tap 1.5 -2
        TapBody,     // tap body
        Drag,        // drag AT to AT (an inventory item when the first is an item's key)
        Press,       // press AT
        Move,        // move AT [in N frames]
        Release,     // release
        Hover,       // hover AT
        Turn,        // turn AT by DEG [in N frames]
        Key,         // key Escape
        WaitSeconds, // wait 1.5s
        WaitFrames,  // wait 30 frames
        WaitUntil,   // wait until <condition> [within 10s]
        Expect,      // expect <condition>
        Seed,        // seed 7
        If,          // if <condition> then <step>
        Repeat,      // repeat until <condition> [within 30s] ... end
        SaveSlot,    // save slot 3, save slot 3 refused
        LoadSlot,    // load slot 3
        ClickThroughDialogue, // click through dialogue
        RestartPoint, // restart point
    };
    Kind kind = Kind::WaitFrames;
    int line = 0;
    std::string text;   // the line as written, without its comment
    std::string target; // tap, key: the object or key; drag: the target's name
    std::string item;   // drag: the first point's name (an inventory item's key or an object)
    float x = 0.0f, y = 0.0f;
    Point at, to;       // pointer steps: where they act; drag: where they end
    int frames = 0;     // move, turn, drag: pointer moves (0: the step's default)
    double degrees = 0; // turn: counter-clockwise positive
    double amount = 0.0; // seconds or frames
    double within = 20.0;
    int slot = 0;
    bool refused = false; // save slot N refused: the pause menu must refuse the save
    uint64_t seed = 0;
    Condition condition;
    std::vector<Step> body; // if: the one step; repeat: the steps up to its end

    // Steps that act on the game: expectations of logs and sounds look at what happened since the
    // last one of these.
    bool IsAction() const;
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
