/*
 * Turns the text of a playthrough script into a tree of steps, and turns points and conditions
 * back into text for messages. LoadScript reads a file and hands its text to ParseScript, which
 * goes line by line: Tokenize cuts the line into tokens, a Reader walks over them, and ParseStep
 * picks the grammar by the leading word. The parsers return success or failure and leave the
 * reason in an error string. ParseScript files that reason under the line's number and goes on, so
 * one pass can gather several errors. A repeat block waits on a stack until its end line moves it
 * into the list around it.
 */
#include "app/playthrough/PlaythroughScript.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

namespace playthrough
{

namespace
{

// One word of a line. The quoted flag survives tokenizing because the grammar depends on it: a
// name in quotes is never taken for a keyword, and a quoted "3" stays text where a bare 3 becomes
// a number.
struct Token
{
    std::string text;
    bool quoted = false;
};

// Splits a line into words and "quoted strings" (with \" and \\ inside quotes); '#' outside quotes
// starts a comment.
bool Tokenize(const std::string& line, std::vector<Token>& out, std::string& error)
{
    size_t i = 0;
    while (i < line.size())
    {
        // A bare word ends only at a blank or a '#', not at a quote or an operator. Operators
        // therefore need blanks around them: x == 3 gives three tokens, x==3 gives one.
        char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c)))
        {
            ++i;
            continue;
        }
        if (c == '#')
            break;
        if (c == '"')
        {
            Token t{"", true};
            ++i;
            bool closed = false;
            while (i < line.size())
            {
                // A backslash makes the next character literal, whichever it is, so \n inside
                // quotes is the letter n. A backslash that is the last character of the line has
                // nothing to escape and is kept as it stands.
                if (line[i] == '\\' && i + 1 < line.size())
                {
                    t.text += line[i + 1];
                    i += 2;
                    continue;
                }
                if (line[i] == '"')
                {
                    closed = true;
                    ++i;
                    break;
                }
                t.text += line[i++];
            }
            if (!closed)
            {
                error = "a quoted name is not closed";
                return false;
            }
            // An empty pair of quotes still yields a token, so an empty name counts as a name that
            // was given.
            out.push_back(std::move(t));
            continue;
        }
        Token t;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != '#')
            t.text += line[i++];
        out.push_back(std::move(t));
    }
    return true;
}

// True only when the whole string is a number: "12abc" fails because the conversion stops before
// the end. In that case out has already been set to 12, so callers may use out only after a true
// result. Leading blanks and a leading '+' are refused too.
bool ToNumber(const std::string& s, double& out)
{
    if (s.empty())
        return false;
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

// "1.5s", "1.5 s" (two tokens) or "30 frames".
bool ToSeconds(const std::string& s, double& out)
{
    // The length check keeps a lone "s" from counting as a time. "1.5s" loses its last character
    // and is read as 1.5; a negative time is refused.
    if (s.size() > 1 && s.back() == 's')
        return ToNumber(s.substr(0, s.size() - 1), out) && out >= 0;
    return false;
}

// Compares the whole token, so an operator glued to its operand is not recognised.
bool IsOperator(const std::string& s)
{
    return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">=";
}

// A value as the expected side of a comparison: JSON (true, 3, "text", [1, 2]) or a bare word, which
// is taken as a string (an enumeration member's name).
nlohmann::json ToValue(const Token& t)
{
    if (t.quoted)
        return t.text;
    // The last argument turns exceptions off, so text that is not JSON comes back as discarded and
    // is kept as a string: idle becomes "idle", while true becomes a boolean. Just one token is
    // looked at, so an array has to be written without blanks, as [1,2].
    nlohmann::json j = nlohmann::json::parse(t.text, nullptr, false);
    if (j.is_discarded())
        return t.text;
    return j;
}

// A cursor over the tokens of one line. The methods that take something advance only when the
// whole form matches and otherwise leave the position where it was, so a parser can try one form
// after another without undoing anything itself.
class Reader
{
public:
    Reader(std::vector<Token> tokens) : _t(std::move(tokens)) {}
    bool Done() const { return _i >= _t.size(); }
    // The pointer refers into the reader's own token list, which does not change after
    // construction, so it stays valid while the reader lives. It is null at the end of the line.
    const Token* Peek() const { return Done() ? nullptr : &_t[_i]; }
    bool Next(Token& t)
    {
        if (Done())
            return false;
        t = _t[_i++];
        return true;
    }
    bool Word(const char* w)
    {
        // A quoted token never matches, so an object that happens to be named "player" or "end"
        // can still be written in quotes.
        if (!Done() && !_t[_i].quoted && _t[_i].text == w)
        {
            ++_i;
            return true;
        }
        return false;
    }
    bool Quoted(std::string& out)
    {
        if (Done() || !_t[_i].quoted)
            return false;
        out = _t[_i++].text;
        return true;
    }
    // A bare number; nothing is taken when the next word is not one.
    bool Number(double& out)
    {
        if (Done() || _t[_i].quoted || !ToNumber(_t[_i].text, out))
            return false;
        ++_i;
        return true;
    }
    // Two bare numbers, or none taken.
    bool Pair(float& x, float& y)
    {
        double a = 0, b = 0;
        // Number advances on its own, so when the first number matches and the second does not,
        // the position has to be put back by hand. That lets tap "Door" 3 leave the 3 behind, to
        // be reported as unexpected.
        size_t at = _i;
        if (Number(a) && Number(b))
        {
            x = static_cast<float>(a);
            y = static_cast<float>(b);
            return true;
        }
        _i = at;
        return false;
    }
    // "10s", "10 s" or "10" followed by "s".
    bool Seconds(double& out)
    {
        Token t;
        size_t at = _i;
        // Tries the joined form first, then a bare number followed by the word s. For "30 frames"
        // the 30 is taken, no s follows, and the position goes back to the 30, which is what
        // allows a frame count to be tried next.
        if (Next(t) && !t.quoted && (ToSeconds(t.text, out) || (ToNumber(t.text, out) && out >= 0 && Word("s"))))
            return true;
        _i = at;
        return false;
    }
    // "N frames" (or "1 frame").
    bool FrameCount(int& out)
    {
        double n = 0;
        size_t at = _i;
        // The upper bound keeps the value within an int before the cast below. A fraction is cut
        // off, so 2.5 frames gives 2.
        if (Number(n) && n >= 0 && n <= 1e7 && (Word("frames") || Word("frame")))
        {
            out = static_cast<int>(n);
            return true;
        }
        _i = at;
        return false;
    }
    // The rest of the line from here.
    std::vector<Token> Rest() const { return {_t.begin() + static_cast<std::ptrdiff_t>(_i), _t.end()}; }
    void SkipAll() { _i = _t.size(); }

private:
    std::vector<Token> _t;
    size_t _i = 0;
};

// Returns false so that a parser can set its message and leave in one expression.
bool Fail(std::string& error, const char* message)
{
    error = message;
    return false;
}

// An operator and a number: "== 3", "< 2.5".
bool OpAndNumber(Reader& r, Condition& c, std::string& error, const char* what)
{
    Token t;
    if (!r.Next(t) || !IsOperator(t.text))
    {
        error = std::string(what) + " needs an operator (== != < <= > >=) and a number";
        return false;
    }
    // Set before the number is read, because the message for a missing number repeats the
    // operator.
    c.op = t.text;
    double n = 0;
    if (!r.Number(n))
    {
        error = std::string(what) + " needs a number after " + c.op;
        return false;
    }
    // Stored as a floating-point JSON number even when the script wrote a whole one; ValueText
    // prints it back without a trailing ".0".
    c.value = n;
    return true;
}

// "[2]", "[1,3]" or "[1][3]" at the end of a field name: the indexes, and the name without them.
bool SplitIndex(std::string& name, std::vector<size_t>& index, std::string& error)
{
    // Works on "Grid[1,3]" by cutting the name to "Grid" and reading the rest, which gives the
    // indexes 1 and 3; "Grid[1][3]" gives the same list. A name without a bracket succeeds and
    // leaves the list untouched.
    size_t open = name.find('[');
    if (open == std::string::npos)
        return true;
    std::string rest = name.substr(open);
    name.erase(open);
    size_t i = 0;
    while (i < rest.size())
    {
        // After each closing bracket the text must either end or open another one, so "Grid[1]x"
        // is refused.
        if (rest[i] != '[')
            return Fail(error, "write an element as Field[2] or Field[1,3]");
        size_t close = rest.find(']', i);
        if (close == std::string::npos)
            return Fail(error, "an element's index is not closed with ]");
        std::string inside = rest.substr(i + 1, close - i - 1);
        size_t from = 0;
        while (true)
        {
            size_t comma = inside.find(',', from);
            std::string part = inside.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
            double n = 0;
            // The cast there and back rejects fractions: 1.5 becomes 1, which differs from 1.5. An
            // empty part, as in "[]" or "[1,]", fails already in ToNumber.
            if (!ToNumber(part, n) || n < 0 || n != static_cast<double>(static_cast<size_t>(n)))
                return Fail(error, "an element's index is a whole number from 0");
            index.push_back(static_cast<size_t>(n));
            if (comma == std::string::npos)
                break;
            from = comma + 1;
        }
        i = close + 1;
    }
    return !index.empty() || Fail(error, "an element's index is missing");
}

// "Component.Field[...] OP value" or "Component.Field count OP N", after the object (if any).
bool ParseField(Reader& r, const Token& t, Condition& c, std::string& error)
{
    std::string name = t.text;
    // The last dot before any bracket separates component from field, so "A.B.C[2]" gives
    // component "A.B", field "C" and index 2. Looking only before the bracket keeps a dot inside
    // an index from being taken as the separator.
    size_t dot = name.substr(0, name.find('[')).rfind('.');
    if (t.quoted || dot == std::string::npos || dot == 0)
        return Fail(error, "after the object's name write active, inactive, exists, playing, slot, x, y, near, "
                           "volume or Component.Field == value");
    c.component = name.substr(0, dot);
    c.field = name.substr(dot + 1);
    if (!SplitIndex(c.field, c.index, error))
        return false;
    if (c.field.empty())
        return Fail(error, "the field's name is missing after the component's");
    // Has to be tried before the operator is read, since count stands where the operator otherwise
    // would. Its right side must be a number, while a plain field comparison takes any value.
    if (r.Word("count"))
    {
        if (!c.index.empty())
            return Fail(error, "count is of a whole array or list, not of an element");
        c.kind = Condition::Kind::FieldCount;
        return OpAndNumber(r, c, error, "count");
    }
    c.kind = Condition::Kind::Field;
    Token v;
    if (!r.Next(v) || !IsOperator(v.text))
        return Fail(error, "a field comparison needs an operator (== != < <= > >=)");
    c.op = v.text;
    if (!r.Next(v))
        return Fail(error, "the expected value is missing");
    c.value = ToValue(v);
    return true;
}

// What follows "Name": active, inactive, exists, playing, slot, x, y, near, volume or a field.
bool ParseObjectCondition(Reader& r, Condition& c, std::string& error)
{
    if (r.Word("active"))
    {
        c.kind = Condition::Kind::Active;
        return true;
    }
    if (r.Word("inactive"))
    {
        c.kind = Condition::Kind::Active;
        // Inactive is stored as a negated Active rather than as a kind of its own. Flipping
        // instead of setting the flag makes not "Door" inactive come out as plain active.
        c.negated = !c.negated;
        return true;
    }
    if (r.Word("exists"))
    {
        c.kind = Condition::Kind::Exists;
        return true;
    }
    if (r.Word("playing"))
    {
        c.kind = Condition::Kind::Playing;
        if (!r.Quoted(c.field))
            return Fail(error, "write the animation's name in quotes: \"Name\" playing \"walk\"");
        // Without "on", track keeps the value Condition starts with. The range is tested before
        // the comparison with the cast value, so the cast stays within an int.
        if (r.Word("on"))
        {
            double n = 0;
            if (!r.Word("track") || !r.Number(n) || n < 0 || n > 63 || n != static_cast<int>(n))
                return Fail(error, "write the track as: on track 1 (0 to 63)");
            c.track = static_cast<int>(n);
        }
        return true;
    }
    if (r.Word("slot"))
    {
        c.kind = Condition::Kind::SlotShows;
        if (!r.Quoted(c.field) || !r.Word("shows") || !r.Quoted(c.attachment))
            return Fail(error, "write: \"Name\" slot \"slot\" shows \"attachment\"");
        return true;
    }
    for (const char* axis : {"x", "y"})
        if (r.Word(axis))
        {
            // Both axes share one kind; the axis letter goes into field, which tells them apart
            // later.
            c.kind = Condition::Kind::Position;
            c.field = axis;
            return OpAndNumber(r, c, error, "a position");
        }
    if (r.Word("near"))
    {
        c.kind = Condition::Kind::Near;
        if (!r.Pair(c.x, c.y))
            return Fail(error, "near needs a world point: \"Name\" near 1.5 -2 [within 0.2]");
        // Near claims the first "within" as its distance, so a time limit on a wait has to come
        // second: wait until "Boat" near 1 2 within 0.2 within 10s. Without a distance,
        // Condition's own default stays.
        if (r.Word("within") && (!r.Number(c.distance) || c.distance < 0))
            return Fail(error, "within needs a distance in world units");
        return true;
    }
    if (r.Word("volume"))
    {
        c.kind = Condition::Kind::Volume;
        if (!r.Quoted(c.field))
            return Fail(error, "write the sound's name in quotes: \"Name\" volume \"music\" == 0.5");
        return OpAndNumber(r, c, error, "a volume");
    }
    Token t;
    if (!r.Next(t))
        return Fail(error, "after the object's name write active, inactive, exists, playing, slot, x, y, near, "
                           "volume or Component.Field == value");
    return ParseField(r, t, c, error);
}

// Reads one condition and leaves whatever follows it, such as "then" or "within", to the caller.
// Keywords are tried first, then a quoted object name, then a bare word with a dot in it.
bool ParseCondition(Reader& r, Condition& c, std::string& error)
{
    // The leading "not" applies to whichever kind follows. It must be read before the object
    // forms, because "inactive" flips the flag set here.
    c.negated = r.Word("not");
    Token t;
    if (r.Word("player"))
    {
        if (r.Word("state"))
            c.kind = Condition::Kind::PlayerState;
        else if (r.Word("form"))
            c.kind = Condition::Kind::PlayerForm;
        else
            return Fail(error, "after 'player' write 'state NAME' or 'form NAME'");
        if (!r.Next(t))
            return Fail(error, "the player's state or form is missing");
        c.subject = t.text;
        return true;
    }
    if (r.Word("inventory"))
    {
        if (r.Word("has"))
        {
            c.kind = Condition::Kind::InventoryHas;
            return r.Quoted(c.subject) || Fail(error, "write the item's key in quotes: inventory has \"key\"");
        }
        if (r.Word("count"))
        {
            c.kind = Condition::Kind::InventoryCount;
            // The operator may be left out, as in inventory count 3; op then keeps the value
            // Condition starts with.
            if (r.Peek() && IsOperator(r.Peek()->text))
            {
                r.Next(t);
                c.op = t.text;
            }
            double n = 0;
            if (!r.Number(n))
                return Fail(error, "inventory count needs a number");
            c.value = n;
            return true;
        }
        return Fail(error, "after 'inventory' write 'has \"key\"' or 'count N'");
    }
    if (r.Word("collection"))
    {
        c.kind = Condition::Kind::CollectionHas;
        return (r.Word("has") && r.Quoted(c.subject)) || Fail(error, "write: collection has \"ID\"");
    }
    if (r.Word("storytellers"))
    {
        c.kind = Condition::Kind::StorytellersHas;
        return (r.Word("has") && r.Quoted(c.subject)) || Fail(error, "write: storytellers has \"Key\"");
    }
    if (r.Word("effect"))
    {
        c.kind = Condition::Kind::Effect;
        if (!r.Next(t))
            return Fail(error, "the effect's kind is missing (Book, Glove, WhistleBigger, Mask)");
        c.subject = t.text;
        return true;
    }
    if (r.Word("log"))
    {
        // The word "containing" is the only difference between the two log forms, and it is
        // consumed here so that the quoted text comes next for both.
        c.kind = r.Word("containing") ? Condition::Kind::LogContaining : Condition::Kind::Log;
        return r.Quoted(c.subject) || Fail(error, "write the log text in quotes");
    }
    if (r.Word("sound"))
    {
        c.kind = Condition::Kind::Sound;
        return r.Quoted(c.subject) || Fail(error, "write the sound's name in quotes");
    }
    if (r.Word("scene"))
    {
        c.kind = Condition::Kind::Scene;
        return r.Quoted(c.subject) || Fail(error, "write the scene's name in quotes: scene \"MainMenu\"");
    }
    if (r.Word("checkpoint"))
    {
        c.kind = Condition::Kind::Checkpoint;
        return true;
    }
    if (r.Word("cursor"))
    {
        c.kind = Condition::Kind::CursorVisible;
        return r.Word("visible") || Fail(error, "write: cursor visible (or not cursor visible)");
    }
    if (r.Quoted(c.subject))
        return ParseObjectCondition(r, c, error);
    // A field of the first component of that class in the open scenes: Bridge.Edges count == 6.
    if (r.Peek() && !r.Peek()->quoted && r.Peek()->text.find('.') != std::string::npos)
    {
        r.Next(t);
        return ParseField(r, t, c, error);
    }
    return Fail(error, "a condition starts with player, inventory, effect, log, sound, scene, checkpoint, cursor, "
                       "collection, storytellers, Component.Field or an object's name in quotes");
}

// AT: "Name", "Name" DX DY or X Y.
bool ParsePoint(Reader& r, Point& p)
{
    if (r.Quoted(p.name))
    {
        // The two offsets are optional and come as a pair or not at all. "Lamp" 0.5 1 becomes a
        // Local point, "Lamp" alone an Object point.
        p.form = r.Pair(p.x, p.y) ? Point::Form::Local : Point::Form::Object;
        return true;
    }
    p.form = Point::Form::World;
    return r.Pair(p.x, p.y);
}

bool OptionalFrames(Reader& r, Step& s, std::string& error)
{
    // Leaving the clause out is a success and keeps the frame count the step started with. Once
    // "in" is written, a count of at least one frame must follow.
    if (!r.Word("in"))
        return true;
    if (!r.FrameCount(s.frames) || s.frames < 1)
        return Fail(error, "in needs a number of frames from 1: in 20 frames");
    return true;
}

bool WholeNumber(Reader& r, double min, double max, double& out)
{
    // The range is tested before the cast, so the cast only sees values between min and max. A
    // fraction fails the last comparison: 2.5 becomes 2.
    return r.Number(out) && out >= min && out <= max && out == static_cast<double>(static_cast<int64_t>(out));
}

const char* const kPointForms = "\"Name\", \"Name\" DX DY or X Y";

// The pointer's steps: tap, drag, press, move, release, hover, turn. False when the line is none.
bool ParsePointerStep(Reader& r, Step& s, std::string& error, bool& ok)
{
    // Two results are in play: the return value says whether the line began with a pointer word,
    // and ok says whether the rest of it parsed. A malformed tap therefore returns true with ok
    // false, and ParseStep stops there instead of trying its other step words.
    ok = false;
    if (r.Word("tap"))
    {
        // Tried before ParsePoint, which would refuse the bare word "body" as neither a quoted
        // name nor a number.
        if (r.Word("body"))
        {
            s.kind = Step::Kind::TapBody;
            ok = true;
            return true;
        }
        if (!ParsePoint(r, s.at))
            return !Fail(error, "tap what? tap \"Name\", tap \"Name\" DX DY, tap body, or tap X Y (a world point)");
        // The form of the point decides the kind: only a world point gives TapPoint, while a name
        // with or without an offset gives TapObject. The name and coordinates are also copied into
        // the step's own fields.
        s.kind = s.at.form == Point::Form::World ? Step::Kind::TapPoint : Step::Kind::TapObject;
        s.target = s.at.name;
        s.x = s.at.x;
        s.y = s.at.y;
        ok = true;
        return true;
    }
    if (r.Word("drag"))
    {
        if (!ParsePoint(r, s.at) || !r.Word("to") || !ParsePoint(r, s.to))
        {
            error = std::string("write drag \"item key\" to \"Name\", or drag AT to AT (") + kPointForms + ")";
            return true;
        }
        // Dragging an item and dragging between points share this kind. The names go into item and
        // target as well, while the full points stay in at and to.
        s.kind = Step::Kind::Drag;
        s.item = s.at.name;
        s.target = s.to.name;
        ok = true;
        return true;
    }
    struct Simple
    {
        const char* word;
        Step::Kind kind;
    };
    for (Simple w : {Simple{"press", Step::Kind::Press}, Simple{"hover", Step::Kind::Hover},
                     Simple{"move", Step::Kind::Move}, Simple{"turn", Step::Kind::Turn}})
    {
        if (!r.Word(w.word))
            continue;
        s.kind = w.kind;
        if (!ParsePoint(r, s.at))
        {
            error = std::string(w.word) + " where? " + w.word + " " + kPointForms;
            return true;
        }
        if (w.kind == Step::Kind::Turn && (!r.Word("by") || !r.Number(s.degrees)))
        {
            error = "turn needs an angle: turn \"Dial\" by 90 (degrees, counter-clockwise positive)";
            return true;
        }
        // Only move and turn accept "in N frames". After press or hover those words stay unread,
        // and ParseScript reports them as unexpected.
        ok = (w.kind != Step::Kind::Move && w.kind != Step::Kind::Turn) || OptionalFrames(r, s, error);
        return true;
    }
    if (r.Word("release"))
    {
        s.kind = Step::Kind::Release;
        ok = true;
        return true;
    }
    return false;
}

// What ParseStep made of a line. RepeatOpen means only the header has been read, so the step must
// stay on the block stack until its end line comes.
enum class Parsed
{
    Step,
    NotAStep, // the scene line
    Error,
    RepeatOpen,
};

// The counterpart of Fail for functions that return Parsed.
Parsed Bad(std::string& error, const std::string& message)
{
    error = message;
    return Parsed::Error;
}

// Parses one step from the reader into s, whose line and text the caller has already set. With
// nested true it reads the step after "then", where scene, restart point and repeat are not
// accepted. Words left over after a valid step are not an error here; ParseScript checks for them.
Parsed ParseStep(Reader& r, Step& s, Script& script, std::string& error, bool nested)
{
    Token t;
    bool ok = false;
    if (ParsePointerStep(r, s, error, ok))
        return ok ? Parsed::Step : Parsed::Error;
    if (!nested && r.Word("scene"))
    {
        if (!r.Quoted(script.scene))
        {
            error = "write the scene's name in quotes";
            return Parsed::Error;
        }
        return Parsed::NotAStep;
    }
    if (r.Word("key"))
    {
        if (!r.Next(t))
            return Bad(error, "which key? (Escape, Space, ...)");
        s.kind = Step::Kind::Key;
        s.target = t.text;
        return Parsed::Step;
    }
    if (r.Word("wait"))
    {
        // "until" comes first because a condition may start with words the time forms would
        // refuse. The optional limit is read after the condition has taken its own words.
        if (r.Word("until"))
        {
            s.kind = Step::Kind::WaitUntil;
            if (!ParseCondition(r, s.condition, error))
                return Parsed::Error;
            if (r.Word("within") && !r.Seconds(s.within))
                return Bad(error, "within needs seconds, as in: within 10s");
            return Parsed::Step;
        }
        double n = 0;
        // Seconds go first and give the number back when no s follows, so "wait 30 frames" reaches
        // FrameCount with the 30 still unread.
        if (r.Seconds(n))
        {
            s.kind = Step::Kind::WaitSeconds;
            s.amount = n;
            return Parsed::Step;
        }
        int frames = 0;
        if (r.FrameCount(frames))
        {
            s.kind = Step::Kind::WaitFrames;
            s.amount = frames;
            return Parsed::Step;
        }
        error = "wait how long? wait 1.5s, wait 30 frames, or wait until <condition>";
        return Parsed::Error;
    }
    if (r.Word("expect"))
    {
        s.kind = Step::Kind::Expect;
        return ParseCondition(r, s.condition, error) ? Parsed::Step : Parsed::Error;
    }
    if (r.Word("seed"))
    {
        double n = 0;
        // The upper limit is 2 to the power of 53, up to which a double holds each whole number
        // exactly, so a seed in this range passes through the double unchanged.
        if (!WholeNumber(r, 0, 9007199254740992.0, n))
            return Bad(error, "seed needs a whole number from 0: seed 7");
        s.kind = Step::Kind::Seed;
        s.seed = static_cast<uint64_t>(n);
        return Parsed::Step;
    }
    // When "save" matches, "load" is not tried, so the flag alone tells the two apart in the
    // branch.
    if (bool save = r.Word("save"); save || r.Word("load"))
    {
        s.kind = save ? Step::Kind::SaveSlot : Step::Kind::LoadSlot;
        double n = 0;
        if (!r.Word("slot") || !WholeNumber(r, 0, 1000, n))
            return Bad(error, "write: save slot N or load slot N (the pause menu's slot number)");
        s.slot = static_cast<int>(n);
        // "refused" is only read after save. After load the word is left in the reader and ends up
        // as an unexpected word.
        s.refused = save && r.Word("refused");
        return Parsed::Step;
    }
    if (r.Word("click"))
    {
        if (!r.Word("through") || !r.Word("dialogue"))
            return Bad(error, "write: click through dialogue");
        s.kind = Step::Kind::ClickThroughDialogue;
        return Parsed::Step;
    }
    if (r.Word("restart"))
    {
        if (!r.Word("point"))
            return Bad(error, "write: restart point");
        if (nested)
            return Bad(error, "a restart point stands on a line of its own");
        s.kind = Step::Kind::RestartPoint;
        return Parsed::Step;
    }
    if (r.Word("if"))
    {
        s.kind = Step::Kind::If;
        if (!ParseCondition(r, s.condition, error))
            return Parsed::Error;
        if (!r.Word("then"))
            return Bad(error, "write: if CONDITION then STEP, on one line");
        Step action;
        // The inner step takes over the line number of the whole line, so a failure in it still
        // points to the right place in the script.
        action.line = s.line;
        // Cuts the text after " then ", which is 6 characters long: in "if cursor visible then tap
        // body" it is found at 17, so the inner text starts at 23 and is "tap body". If the
        // separator is not found in exactly that form, the whole line is used.
        action.text = s.text.substr(s.text.find(" then ") == std::string::npos ? 0 : s.text.find(" then ") + 6);
        if (r.Done())
            return Bad(error, "the step after then is missing");
        // Recursion lets the inner step be another if, giving a chain of conditions on one line.
        // Each level keeps its single inner step in body.
        Parsed inner = ParseStep(r, action, script, error, true);
        if (inner == Parsed::Error)
            return inner;
        if (inner != Parsed::Step)
            return Bad(error, "after then comes one step (not repeat)");
        s.body.push_back(std::move(action));
        return Parsed::Step;
    }
    if (r.Word("repeat"))
    {
        s.kind = Step::Kind::Repeat;
        if (!r.Word("until") || !ParseCondition(r, s.condition, error))
        {
            // A failed condition has already left a more exact message, so the general one is used
            // only when "until" itself is missing.
            if (error.empty())
                error = "write: repeat until CONDITION [within 30s], the steps, then end";
            return Parsed::Error;
        }
        if (r.Word("within") && !r.Seconds(s.within))
            return Bad(error, "within needs seconds, as in: within 30s");
        return nested ? Bad(error, "repeat starts a block of its own lines; it cannot follow then") : Parsed::RepeatOpen;
    }
    if (r.Next(t))
        error = "unknown step '" + t.text +
                "' (tap, drag, press, move, release, hover, turn, key, wait, expect, seed, if, repeat, end, save, load, "
                "click, restart, scene)";
    return Parsed::Error;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Uses the stream's default of six significant digits, so 0.5 prints as 0.5, 3.0 as 3 and 1234567
// as 1.23457e+06. The result is for reading, not for getting the exact value back.
std::string Num(double v)
{
    std::ostringstream o;
    o << v;
    return o.str();
}

std::string ValueText(const nlohmann::json& v)
{
    if (v.is_string())
        return v.get<std::string>();
    // Numbers go through Num because a whole number stored as a double would be dumped as "3.0".
    // Strings come back without quotes; booleans and arrays use their JSON form.
    return v.is_number() ? Num(v.get<double>()) : v.dump();
}

// The line without its comment and surrounding blanks.
std::string StepText(const std::string& line)
{
    // Stays npos when the line has no comment, and substr then takes everything. Tracking quotes
    // keeps a '#' inside a name: tap "Door #2" # open it becomes tap "Door #2".
    size_t hash = std::string::npos;
    bool inQuotes = false;
    for (size_t i = 0; i < line.size(); ++i)
    {
        if (line[i] == '"' && (i == 0 || line[i - 1] != '\\'))
            inQuotes = !inQuotes;
        if (line[i] == '#' && !inQuotes)
        {
            hash = i;
            break;
        }
    }
    std::string text = line.substr(0, hash);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.erase(0, 1);
    return text;
}

} // namespace

std::string Point::Describe() const
{
    switch (form)
    {
    case Form::World: return Num(x) + " " + Num(y);
    case Form::Object: return Quote(name);
    case Form::Local: return Quote(name) + " " + Num(x) + " " + Num(y);
    }
    return "";
}

// True for the steps that act on the game through the pointer, a key, the dialogue or the save
// slots. If and Repeat count as no action themselves, even when the steps in their body are.
bool Step::IsAction() const
{
    switch (kind)
    {
    case Kind::TapObject:
    case Kind::TapPoint:
    case Kind::TapBody:
    case Kind::Drag:
    case Kind::Press:
    case Kind::Move:
    case Kind::Release:
    case Kind::Hover:
    case Kind::Turn:
    case Kind::Key:
    case Kind::SaveSlot:
    case Kind::LoadSlot:
    case Kind::ClickThroughDialogue: return true;
    default: return false;
    }
}

std::string Condition::Describe() const
{
    // Active is left out because its negation is written as the word "inactive" below; a "not" in
    // front would negate it twice.
    std::string out = negated && kind != Kind::Active ? "not " : "";
    // Empty for a field condition that names no object, so the text starts directly with the
    // component.
    std::string object = subject.empty() ? "" : Quote(subject) + " ";
    std::string element;
    // Joins the indexes into one bracket, so [1,3] and [1][3] both print as "[1,3]".
    for (size_t i = 0; i < index.size(); ++i)
        element += (i ? "," : "[") + std::to_string(index[i]) + (i + 1 == index.size() ? "]" : "");
    switch (kind)
    {
    case Kind::PlayerState: return out + "player state " + subject;
    case Kind::PlayerForm: return out + "player form " + subject;
    case Kind::Active: return Quote(subject) + (negated ? " inactive" : " active");
    case Kind::Exists: return out + Quote(subject) + " exists";
    case Kind::Playing:
        // Track 0 is not printed, whether or not the script wrote it.
        return out + Quote(subject) + " playing " + Quote(field) + (track ? " on track " + std::to_string(track) : "");
    case Kind::SlotShows: return out + Quote(subject) + " slot " + Quote(field) + " shows " + Quote(attachment);
    case Kind::Field: return out + object + component + "." + field + element + " " + op + " " + ValueText(value);
    case Kind::FieldCount: return out + object + component + "." + field + " count " + op + " " + ValueText(value);
    case Kind::Position: return out + Quote(subject) + " " + field + " " + op + " " + ValueText(value);
    case Kind::Near: return out + Quote(subject) + " near " + Num(x) + " " + Num(y) + " within " + Num(distance);
    case Kind::Volume: return out + Quote(subject) + " volume " + Quote(field) + " " + op + " " + ValueText(value);
    case Kind::InventoryHas: return out + "inventory has " + Quote(subject);
    case Kind::InventoryCount: return out + "inventory count " + op + " " + ValueText(value);
    case Kind::Effect: return out + "effect " + subject;
    case Kind::Log: return out + "log " + Quote(subject);
    case Kind::LogContaining: return out + "log containing " + Quote(subject);
    case Kind::Sound: return out + "sound " + Quote(subject);
    case Kind::Scene: return out + "scene " + Quote(subject);
    case Kind::Checkpoint: return out + "checkpoint";
    case Kind::CursorVisible: return out + "cursor visible";
    case Kind::CollectionHas: return out + "collection has " + Quote(subject);
    case Kind::StorytellersHas: return out + "storytellers has " + Quote(subject);
    }
    return out;
}

// Never stops at a bad line: it is reported and skipped, and the script comes back with the steps
// that did parse. Callers have to look at errors before treating the steps as complete.
Script ParseScript(const std::string& text, const std::string& name)
{
    Script script;
    script.name = name;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // The open repeat blocks, innermost last; steps go into the innermost one.
    std::vector<Step> open;
    // Takes the line as an argument because an unclosed repeat is reported after the loop, when
    // number already stands at the last line.
    auto report = [&](int at, const std::string& message)
    { script.errors.push_back(name + ":" + std::to_string(at) + ": " + message); };
    while (std::getline(in, line))
    {
        ++number;
        // Splitting at the newline leaves a carriage return at the end of each line of a file with
        // Windows line endings.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<Token> tokens;
        std::string error;
        if (!Tokenize(line, tokens, error))
        {
            report(number, error);
            continue;
        }
        if (tokens.empty())
            continue;
        Reader r(tokens);
        // Handled here and not in ParseStep because closing a block needs the stack of open ones.
        if (r.Word("end"))
        {
            if (!r.Done())
                report(number, "unexpected '" + r.Peek()->text + "' after end");
            else if (open.empty())
                report(number, "end without a repeat");
            else
            {
                // The block is taken off the stack before it is stored, so that open.back() then
                // means the block around it. With an inner and an outer repeat open, the inner one
                // lands in the outer one's body; the outer one goes to script.steps at its own
                // end.
                Step block = std::move(open.back());
                open.pop_back();
                (open.empty() ? script.steps : open.back().body).push_back(std::move(block));
            }
            continue;
        }
        Step step;
        step.line = number;
        step.text = StepText(line);
        Parsed parsed = ParseStep(r, step, script, error, false);
        // A scene line has done its work by setting script.scene and leaves error empty, so it
        // adds neither a step nor a message.
        if (parsed == Parsed::Error || parsed == Parsed::NotAStep)
        {
            if (!error.empty())
                report(number, error);
            continue;
        }
        // The single place that catches surplus words, which is why the step parsers can stop as
        // soon as their own form is complete.
        if (!r.Done())
        {
            report(number, "unexpected '" + r.Peek()->text + "' at the end of the step");
            continue;
        }
        // ParseStep refuses a restart point after "then", but it does not know the open blocks, so
        // the check for repeats has to be here. Restart points thus appear only at the top level
        // of a script.
        if (step.kind == Step::Kind::RestartPoint && !open.empty())
        {
            report(number, "a restart point cannot be inside a repeat");
            continue;
        }
        if (parsed == Parsed::RepeatOpen)
            open.push_back(std::move(step));
        else
            (open.empty() ? script.steps : open.back().body).push_back(std::move(step));
    }
    // A block still open at the end of the text was never moved out of the stack, so its steps are
    // missing from script.steps. Nested ones are each reported at their own repeat line, outermost
    // first.
    for (const Step& block : open)
        report(block.line, "repeat without its end");
    return script;
}

// Returns nothing only when the file cannot be opened. Mistakes inside the script do not set
// error; they are in the errors list of the script returned.
std::optional<Script> LoadScript(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = "cannot read the script '" + path + "'";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Keeps what follows the last '/', so "scripts/intro.txt" gives "intro.txt", the prefix of
    // each message. A path without a slash is used whole.
    std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    return ParseScript(text.str(), name);
}

} // namespace playthrough
