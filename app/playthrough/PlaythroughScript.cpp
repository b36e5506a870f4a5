#include "app/playthrough/PlaythroughScript.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

namespace playthrough
{

namespace
{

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
    if (s.size() > 1 && s.back() == 's')
        return ToNumber(s.substr(0, s.size() - 1), out) && out >= 0;
    return false;
}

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
    nlohmann::json j = nlohmann::json::parse(t.text, nullptr, false);
    if (j.is_discarded())
        return t.text;
    return j;
}

class Reader
{
public:
    Reader(std::vector<Token> tokens) : _t(std::move(tokens)) {}
    bool Done() const { return _i >= _t.size(); }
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

private:
    std::vector<Token> _t;
    size_t _i = 0;
};

bool ParseCondition(Reader& r, Condition& c, std::string& error)
{
    c.negated = r.Word("not");
    Token t;
    if (r.Word("player"))
    {
        if (r.Word("state"))
            c.kind = Condition::Kind::PlayerState;
        else if (r.Word("form"))
            c.kind = Condition::Kind::PlayerForm;
        else
        {
            error = "after 'player' write 'state NAME' or 'form NAME'";
            return false;
        }
        if (!r.Next(t))
        {
            error = "the player's state or form is missing";
            return false;
        }
        c.subject = t.text;
        return true;
    }
    if (r.Word("inventory"))
    {
        if (r.Word("has"))
        {
            c.kind = Condition::Kind::InventoryHas;
            if (!r.Quoted(c.subject))
            {
                error = "write the item's key in quotes: inventory has \"key\"";
                return false;
            }
            return true;
        }
        if (r.Word("count"))
        {
            c.kind = Condition::Kind::InventoryCount;
            if (r.Peek() && IsOperator(r.Peek()->text))
            {
                r.Next(t);
                c.op = t.text;
            }
            double n = 0;
            if (!r.Next(t) || !ToNumber(t.text, n))
            {
                error = "inventory count needs a number";
                return false;
            }
            c.value = n;
            return true;
        }
        error = "after 'inventory' write 'has \"key\"' or 'count N'";
        return false;
    }
    if (r.Word("effect"))
    {
        c.kind = Condition::Kind::Effect;
        if (!r.Next(t))
        {
            error = "the effect's kind is missing (Book, Glove, WhistleBigger, Mask)";
            return false;
        }
        c.subject = t.text;
        return true;
    }
    if (r.Word("log"))
    {
        c.kind = r.Word("containing") ? Condition::Kind::LogContaining : Condition::Kind::Log;
        if (!r.Quoted(c.subject))
        {
            error = "write the log text in quotes";
            return false;
        }
        return true;
    }
    if (r.Word("sound"))
    {
        c.kind = Condition::Kind::Sound;
        if (!r.Quoted(c.subject))
        {
            error = "write the sound's name in quotes";
            return false;
        }
        return true;
    }
    if (!r.Quoted(c.subject))
    {
        error = "a condition starts with player, inventory, effect, log, sound or an object's name in quotes";
        return false;
    }
    if (r.Word("active"))
    {
        c.kind = Condition::Kind::Active;
        return true;
    }
    if (r.Word("inactive"))
    {
        c.kind = Condition::Kind::Active;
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
        {
            error = "write the animation's name in quotes: \"Name\" playing \"walk\"";
            return false;
        }
        return true;
    }
    if (!r.Next(t) || t.quoted || t.text.find('.') == std::string::npos)
    {
        error = "after the object's name write active, inactive, exists, playing \"animation\" or Component.Field == value";
        return false;
    }
    c.kind = Condition::Kind::Field;
    size_t dot = t.text.rfind('.');
    c.component = t.text.substr(0, dot);
    c.field = t.text.substr(dot + 1);
    if (!r.Next(t) || !IsOperator(t.text))
    {
        error = "a field comparison needs an operator (== != < <= > >=)";
        return false;
    }
    c.op = t.text;
    if (!r.Next(t))
    {
        error = "the expected value is missing";
        return false;
    }
    c.value = ToValue(t);
    return true;
}

bool ParseStep(Reader& r, Step& s, Script& script, std::string& error)
{
    Token t;
    if (r.Word("scene"))
    {
        if (!r.Quoted(script.scene))
            error = "write the scene's name in quotes";
        return false; // not a step
    }
    if (r.Word("tap"))
    {
        if (r.Word("body"))
        {
            s.kind = Step::Kind::TapBody;
            return true;
        }
        if (r.Quoted(s.target))
        {
            s.kind = Step::Kind::TapObject;
            return true;
        }
        double x = 0, y = 0;
        Token tx, ty;
        if (r.Next(tx) && r.Next(ty) && ToNumber(tx.text, x) && ToNumber(ty.text, y))
        {
            s.kind = Step::Kind::TapPoint;
            s.x = static_cast<float>(x);
            s.y = static_cast<float>(y);
            return true;
        }
        error = "tap what? tap \"Name\", tap body, or tap X Y (a world point)";
        return false;
    }
    if (r.Word("drag"))
    {
        if (!r.Quoted(s.item) || !r.Word("to") || !r.Quoted(s.target))
        {
            error = "write drag \"item key\" to \"Name\"";
            return false;
        }
        s.kind = Step::Kind::Drag;
        return true;
    }
    if (r.Word("key"))
    {
        if (!r.Next(t))
        {
            error = "which key? (Escape, Space, ...)";
            return false;
        }
        s.kind = Step::Kind::Key;
        s.target = t.text;
        return true;
    }
    if (r.Word("wait"))
    {
        if (r.Word("until"))
        {
            s.kind = Step::Kind::WaitUntil;
            if (!ParseCondition(r, s.condition, error))
                return false;
            if (r.Word("within"))
            {
                if (!r.Next(t) || !(ToSeconds(t.text, s.within) || (ToNumber(t.text, s.within) && r.Word("s"))))
                {
                    error = "within needs seconds, as in: within 10s";
                    return false;
                }
            }
            return true;
        }
        double n = 0;
        if (!r.Next(t))
        {
            error = "wait how long? wait 1.5s, wait 30 frames, or wait until <condition>";
            return false;
        }
        if (ToSeconds(t.text, n) || (ToNumber(t.text, n) && r.Word("s")))
        {
            s.kind = Step::Kind::WaitSeconds;
            s.amount = n;
            return true;
        }
        if (ToNumber(t.text, n) && n >= 0 && (r.Word("frames") || r.Word("frame")))
        {
            s.kind = Step::Kind::WaitFrames;
            s.amount = n;
            return true;
        }
        error = "wait how long? wait 1.5s, wait 30 frames, or wait until <condition>";
        return false;
    }
    if (r.Word("expect"))
    {
        s.kind = Step::Kind::Expect;
        return ParseCondition(r, s.condition, error);
    }
    if (r.Next(t))
        error = "unknown step '" + t.text + "' (tap, drag, key, wait, expect, scene)";
    return false;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

std::string ValueText(const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

} // namespace

std::string Condition::Describe() const
{
    std::string out = negated && kind != Kind::Active ? "not " : "";
    switch (kind)
    {
    case Kind::PlayerState: return out + "player state " + subject;
    case Kind::PlayerForm: return out + "player form " + subject;
    case Kind::Active: return Quote(subject) + (negated ? " inactive" : " active");
    case Kind::Exists: return out + Quote(subject) + " exists";
    case Kind::Playing: return out + Quote(subject) + " playing " + Quote(field);
    case Kind::Field: return out + Quote(subject) + " " + component + "." + field + " " + op + " " + ValueText(value);
    case Kind::InventoryHas: return out + "inventory has " + Quote(subject);
    case Kind::InventoryCount: return out + "inventory count " + op + " " + ValueText(value);
    case Kind::Effect: return out + "effect " + subject;
    case Kind::Log: return out + "log " + Quote(subject);
    case Kind::LogContaining: return out + "log containing " + Quote(subject);
    case Kind::Sound: return out + "sound " + Quote(subject);
    }
    return out;
}

Script ParseScript(const std::string& text, const std::string& name)
{
    Script script;
    script.name = name;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line))
    {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<Token> tokens;
        std::string error;
        if (!Tokenize(line, tokens, error))
        {
            script.errors.push_back(name + ":" + std::to_string(number) + ": " + error);
            continue;
        }
        if (tokens.empty())
            continue;
        Reader r(tokens);
        Step step;
        step.line = number;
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
        step.text = line.substr(0, hash);
        while (!step.text.empty() && std::isspace(static_cast<unsigned char>(step.text.back())))
            step.text.pop_back();
        while (!step.text.empty() && std::isspace(static_cast<unsigned char>(step.text.front())))
            step.text.erase(0, 1);
        if (!ParseStep(r, step, script, error))
        {
            if (!error.empty())
                script.errors.push_back(name + ":" + std::to_string(number) + ": " + error);
            continue;
        }
        if (!r.Done())
        {
            script.errors.push_back(name + ":" + std::to_string(number) + ": unexpected '" + r.Peek()->text +
                                    "' at the end of the step");
            continue;
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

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
    std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    return ParseScript(text.str(), name);
}

} // namespace playthrough
