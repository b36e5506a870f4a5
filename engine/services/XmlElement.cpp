#include "engine/services/XmlElement.h"

#include <cstdint>

#include "engine/log/Log.h"

namespace engine
{

namespace
{

void Escape(std::string& out, std::string_view text, bool attribute)
{
    for (char c : text)
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            if (attribute)
                out += "&quot;";
            else
                out += c;
            break;
        case '\n':
            out += attribute ? "&#xA;" : "\n";
            break;
        case '\r':
            out += "&#xD;";
            break;
        case '\t':
            out += attribute ? "&#x9;" : "\t";
            break;
        default:
            out += c;
        }
}

void AppendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80)
        out += static_cast<char>(cp);
    else if (cp < 0x800)
    {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x10000)
    {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

class Parser
{
public:
    explicit Parser(std::string_view text) : _text(text) {}

    std::optional<XmlElement> Document()
    {
        if (_text.substr(0, 3) == "\xEF\xBB\xBF")
            _pos = 3;
        if (!Misc())
            return std::nullopt;
        if (AtEnd() || Peek() != '<')
            return Fail("no root element");
        XmlElement root;
        if (!Element(root, 1))
            return std::nullopt;
        if (!Misc())
            return std::nullopt;
        if (!AtEnd())
            return Fail("content after the root element");
        return root;
    }

    std::string error;

private:
    bool AtEnd() const { return _pos >= _text.size(); }
    char Peek() const { return _text[_pos]; }
    bool StartsWith(std::string_view s) const { return _text.substr(_pos, s.size()) == s; }
    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    static bool IsNameChar(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
               c == '-' || c == '.' || static_cast<unsigned char>(c) >= 0x80;
    }
    void SkipSpace()
    {
        while (!AtEnd() && IsSpace(Peek()))
            ++_pos;
    }
    std::nullopt_t Fail(std::string why)
    {
        if (error.empty())
            error = Str(why, " at offset ", _pos);
        return std::nullopt;
    }
    bool FailB(std::string why)
    {
        Fail(std::move(why));
        return false;
    }

    // Declarations, processing instructions, comments and white space between markup.
    bool Misc()
    {
        for (;;)
        {
            SkipSpace();
            if (StartsWith("<?"))
            {
                size_t end = _text.find("?>", _pos + 2);
                if (end == std::string_view::npos)
                    return FailB("unterminated processing instruction");
                _pos = end + 2;
            }
            else if (StartsWith("<!--"))
            {
                if (!Comment())
                    return false;
            }
            else if (StartsWith("<!"))
                return FailB("document types are not accepted");
            else
                return true;
        }
    }

    bool Comment()
    {
        size_t end = _text.find("-->", _pos + 4);
        if (end == std::string_view::npos)
            return FailB("unterminated comment");
        _pos = end + 3;
        return true;
    }

    bool Name(std::string& out)
    {
        size_t start = _pos;
        while (!AtEnd() && IsNameChar(Peek()))
            ++_pos;
        if (_pos == start || (_text[start] >= '0' && _text[start] <= '9') || _text[start] == '-' ||
            _text[start] == '.')
            return FailB("a name was expected");
        out.assign(_text.substr(start, _pos - start));
        return true;
    }

    // Text up to `stop` with references replaced.
    bool Characters(std::string& out, char stop)
    {
        while (!AtEnd() && Peek() != stop)
        {
            char c = Peek();
            if (c == '<')
                return FailB("'<' inside a value");
            if (c != '&')
            {
                out += c;
                ++_pos;
                continue;
            }
            size_t end = _text.find(';', _pos);
            if (end == std::string_view::npos || end - _pos > 12)
                return FailB("unterminated reference");
            std::string_view ref = _text.substr(_pos + 1, end - _pos - 1);
            if (ref == "amp")
                out += '&';
            else if (ref == "lt")
                out += '<';
            else if (ref == "gt")
                out += '>';
            else if (ref == "quot")
                out += '"';
            else if (ref == "apos")
                out += '\'';
            else if (ref.size() > 1 && ref[0] == '#')
            {
                bool hex = ref[1] == 'x';
                std::string_view digits = ref.substr(hex ? 2 : 1);
                if (digits.empty())
                    return FailB("bad character reference");
                uint32_t cp = 0;
                for (char d : digits)
                {
                    int v = d >= '0' && d <= '9' ? d - '0'
                            : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                            : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                          : -1;
                    if (v < 0)
                        return FailB("bad character reference");
                    cp = cp * (hex ? 16 : 10) + static_cast<uint32_t>(v);
                    if (cp > 0x10FFFF)
                        return FailB("bad character reference");
                }
                if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF))
                    return FailB("bad character reference");
                AppendUtf8(out, cp);
            }
            else
                return FailB("unknown entity");
            _pos = end + 1;
        }
        return true;
    }

    bool Element(XmlElement& element, int depth)
    {
        if (depth > XmlElement::kMaxDepth)
            return FailB("elements nested too deeply");
        ++_pos; // '<'
        std::string name;
        if (!Name(name))
            return false;
        element = XmlElement(name);
        for (;;)
        {
            bool spaced = !AtEnd() && IsSpace(Peek());
            SkipSpace();
            if (AtEnd())
                return FailB("unterminated start tag");
            if (StartsWith("/>"))
            {
                _pos += 2;
                return true;
            }
            if (Peek() == '>')
            {
                ++_pos;
                break;
            }
            if (!spaced)
                return FailB("attributes must be separated by white space");
            std::string attr;
            if (!Name(attr))
                return false;
            SkipSpace();
            if (AtEnd() || Peek() != '=')
                return FailB("'=' expected after an attribute name");
            ++_pos;
            SkipSpace();
            if (AtEnd() || (Peek() != '"' && Peek() != '\''))
                return FailB("a quoted attribute value was expected");
            char quote = Peek();
            ++_pos;
            std::string value;
            if (!Characters(value, quote))
                return false;
            if (AtEnd())
                return FailB("unterminated attribute value");
            ++_pos;
            if (element.Attribute(attr))
                return FailB("attribute '" + attr + "' given twice");
            element.SetAttribute(std::move(attr), std::move(value));
        }
        std::string text;
        for (;;)
        {
            if (AtEnd())
                return FailB("element '" + name + "' is not closed");
            if (StartsWith("</"))
            {
                _pos += 2;
                std::string closing;
                if (!Name(closing))
                    return false;
                SkipSpace();
                if (closing != name || AtEnd() || Peek() != '>')
                    return FailB("element '" + name + "' is closed by '" + closing + "'");
                ++_pos;
                element.SetText(std::move(text));
                return true;
            }
            if (StartsWith("<!--"))
            {
                if (!Comment())
                    return false;
            }
            else if (StartsWith("<![CDATA["))
            {
                size_t end = _text.find("]]>", _pos + 9);
                if (end == std::string_view::npos)
                    return FailB("unterminated character data");
                text.append(_text.substr(_pos + 9, end - _pos - 9));
                _pos = end + 3;
            }
            else if (StartsWith("<?"))
            {
                size_t end = _text.find("?>", _pos + 2);
                if (end == std::string_view::npos)
                    return FailB("unterminated processing instruction");
                _pos = end + 2;
            }
            else if (Peek() == '<')
            {
                XmlElement child;
                if (!Element(child, depth + 1))
                    return false;
                element.AddChild(std::move(child));
            }
            else if (!Characters(text, '<'))
                return false;
        }
    }

    std::string_view _text;
    size_t _pos = 0;
};

} // namespace

const std::string* XmlElement::Attribute(std::string_view name) const
{
    for (const auto& [n, v] : _attributes)
        if (n == name)
            return &v;
    return nullptr;
}

XmlElement& XmlElement::SetAttribute(std::string name, std::string value)
{
    for (auto& [n, v] : _attributes)
        if (n == name)
        {
            v = std::move(value);
            return *this;
        }
    _attributes.emplace_back(std::move(name), std::move(value));
    return *this;
}

XmlElement& XmlElement::AddChild(XmlElement child)
{
    _children.push_back(std::move(child));
    return _children.back();
}

const XmlElement* XmlElement::Child(std::string_view name) const
{
    for (const XmlElement& c : _children)
        if (c._name == name)
            return &c;
    return nullptr;
}

std::vector<const XmlElement*> XmlElement::ChildrenNamed(std::string_view name) const
{
    std::vector<const XmlElement*> out;
    for (const XmlElement& c : _children)
        if (c._name == name)
            out.push_back(&c);
    return out;
}

void XmlElement::WriteTo(std::string& out, int depth) const
{
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += '<';
    out += _name;
    for (const auto& [n, v] : _attributes)
    {
        out += ' ';
        out += n;
        out += "=\"";
        Escape(out, v, true);
        out += '"';
    }
    if (_children.empty() && _text.empty())
    {
        out += " />";
        return;
    }
    out += '>';
    if (_children.empty())
        Escape(out, _text, false);
    else
    {
        for (const XmlElement& c : _children)
        {
            out += '\n';
            c.WriteTo(out, depth + 1);
        }
        out += '\n';
        out.append(static_cast<size_t>(depth) * 2, ' ');
    }
    out += "</";
    out += _name;
    out += '>';
}

std::string XmlElement::WriteDocument() const
{
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    WriteTo(out, 0);
    return out;
}

std::optional<XmlElement> XmlElement::Parse(std::string_view document, std::string* error)
{
    Parser parser(document);
    std::optional<XmlElement> root = parser.Document();
    if (!root && error)
        *error = parser.error;
    return root;
}

} // namespace engine
