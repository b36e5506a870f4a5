/*
 * Converts between XML text and XmlElement trees by way of pugixml. Parse checks size and
 * references on the raw text, lets pugixml build its tree, checks that tree, and only then copies
 * it into XmlElements. The order matters: the reference check must see the text before pugixml
 * decodes it, and FromNode recurses, relying on the depth limit that TreeIsSound has enforced.
 * WriteDocument goes the other way through ToNode, without these checks.
 */
#include "engine/services/XmlElement.h"

#include <pugixml.hpp>

#include <cstdint>
#include <sstream>
#include <vector>

namespace engine
{

namespace
{
// A session log is a few kilobytes; far larger input is no file this game wrote.
constexpr size_t kMaxDocumentBytes = 16u << 20;
// The limit is inclusive: 1,048,576 elements pass and the next one is refused.
constexpr size_t kMaxElements = 1u << 20;

// Below 0x20 only tab, line feed and carriage return pass; the surrogates, U+FFFE and U+FFFF are
// refused.
bool IsXmlChar(uint32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The parser leaves a reference it does not know as text and decodes any number; only the five
// standard entities and references to characters XML allows may pass. Comments, processing
// instructions and CDATA sections are passed over.
bool ReferencesAreSound(std::string_view text, std::string& error)
{
    auto skip = [&](size_t& at, std::string_view open, std::string_view close) {
        if (text.compare(at, open.size(), open) != 0)
            return false;
        // An unclosed section runs to the end of the text, which ends the scan; the parser is left
        // to report it.
        size_t end = text.find(close, at + open.size());
        at = end == std::string_view::npos ? text.size() : end + close.size();
        return true;
    };
    for (size_t at = 0; at < text.size();)
    {
        if (text[at] == '<' && (skip(at, "<!--", "-->") || skip(at, "<![CDATA[", "]]>") || skip(at, "<?", "?>")))
            continue;
        if (text[at] != '&')
        {
            ++at;
            continue;
        }
        size_t end = text.find(';', at);
        // An empty ref stands for a missing or distant semicolon and fails every test below. The
        // bound leaves room for 11 characters between '&' and ';', more than the longest accepted
        // form, "#x" with eight digits.
        std::string_view ref = end == std::string_view::npos || end - at > 12 ? std::string_view{} : text.substr(at + 1, end - at - 1);
        bool sound = ref == "amp" || ref == "lt" || ref == "gt" || ref == "quot" || ref == "apos";
        if (!sound && ref.size() > 1 && ref[0] == '#')
        {
            const bool hex = ref[1] == 'x';
            std::string_view digits = ref.substr(hex ? 2 : 1);
            uint32_t value = 0;
            // Eight digits at most keep value within 32 bits, since hexadecimal FFFFFFFF just
            // fits. For "&#x41;" the loop computes 4 * 16 + 1 = 65, the letter A.
            sound = !digits.empty() && digits.size() <= 8;
            for (char c : digits)
            {
                int d = c >= '0' && c <= '9' ? c - '0'
                        : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                      : -1;
                sound = sound && d >= 0;
                value = value * (hex ? 16 : 10) + static_cast<uint32_t>(std::max(d, 0));
            }
            sound = sound && IsXmlChar(value);
        }
        if (!sound)
        {
            error = "at byte " + std::to_string(at) + ": a reference that is no standard entity or character";
            return false;
        }
        at = end + 1;
    }
    return true;
}

// The tree checked before anything is copied out of it: one root element, no document type, no
// attribute twice, nesting and size bounded. Walked without recursion.
bool TreeIsSound(const pugi::xml_document& doc, std::string& error)
{
    int roots = 0;
    for (pugi::xml_node n : doc.children())
    {
        if (n.type() == pugi::node_doctype)
        {
            error = "the document has a document type, which is refused";
            return false;
        }
        roots += n.type() == pugi::node_element;
    }
    if (roots != 1)
    {
        error = roots ? "the document has more than one root element" : "the document has no root element";
        return false;
    }
    // Depth counts from 1 at the root, and a child is pushed with its parent's depth plus one.
    std::vector<std::pair<pugi::xml_node, int>> stack = {{doc.document_element(), 1}};
    size_t elements = 0;
    while (!stack.empty())
    {
        auto [node, depth] = stack.back();
        stack.pop_back();
        if (depth > XmlElement::kMaxDepth || ++elements > kMaxElements)
        {
            error = depth > XmlElement::kMaxDepth ? "elements are nested too deeply" : "the document has too many elements";
            return false;
        }
        // pugixml accepts repeated attributes, and SetAttribute would quietly keep the last value,
        // so each one is compared with those after it.
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
            for (pugi::xml_attribute b = a.next_attribute(); b; b = b.next_attribute())
                if (std::string_view(a.name()) == b.name())
                {
                    error = std::string("the element <") + node.name() + "> has the attribute '" + a.name() + "' twice";
                    return false;
                }
        for (pugi::xml_node child : node.children())
            if (child.type() == pugi::node_element)
                stack.emplace_back(child, depth + 1);
    }
    return true;
}

XmlElement FromNode(pugi::xml_node node)
{
    XmlElement e(node.name());
    for (pugi::xml_attribute a : node.attributes())
        e.SetAttribute(a.name(), a.value());
    // Text pieces are joined and lose their place among the children: an element holding x, a
    // child and then y gets the text "xy".
    std::string text;
    for (pugi::xml_node child : node.children())
    {
        if (child.type() == pugi::node_element)
            e.AddChild(FromNode(child));
        else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    }
    e.SetText(std::move(text));
    return e;
}

void ToNode(const XmlElement& e, pugi::xml_node node)
{
    for (const auto& [name, value] : e.Attributes())
        node.append_attribute(name.c_str()).set_value(value.c_str());
    // An element with both children and text is written with its children alone.
    if (e.Children().empty() && !e.Text().empty())
        node.append_child(pugi::node_pcdata).set_value(e.Text().c_str());
    for (const XmlElement& child : e.Children())
        ToNode(child, node.append_child(child.Name().c_str()));
}
} // namespace

// The pointer leads into this element's own storage, so it must not outlive the element; null
// means there is no such attribute.
const std::string* XmlElement::Attribute(std::string_view name) const
{
    for (const auto& [n, v] : _attributes)
        if (n == name)
            return &v;
    return nullptr;
}

// Setting an existing name replaces its value in place, so names stay unique and keep their order.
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

// Returns the stored child, not this element, so a chained call goes on filling the child.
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

std::string XmlElement::WriteDocument() const
{
    pugi::xml_document doc;
    ToNode(*this, doc.append_child(_name.c_str()));
    std::ostringstream body;
    doc.save(body, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    std::string text = body.str();
    // pugixml ends the output with a line break, which the result leaves out.
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    // As the platform's serialiser writes it: no encoding named in the declaration.
    return "<?xml version=\"1.0\"?>\n" + text;
}

std::optional<XmlElement> XmlElement::Parse(std::string_view document, std::string* error)
{
    std::string why;
    pugi::xml_document doc;
    if (document.size() > kMaxDocumentBytes)
        why = "the document is larger than " + std::to_string(kMaxDocumentBytes) + " bytes";
    else if (ReferencesAreSound(document, why))
    {
        // parse_doctype keeps the document type as a node; without it TreeIsSound could not see
        // and refuse one. parse_ws_pcdata_single keeps text of mere white space only where it is
        // an element's sole child, so indentation is dropped.
        pugi::xml_parse_result parsed =
            doc.load_buffer(document.data(), document.size(),
                            pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
        if (!parsed)
            why = "at byte " + std::to_string(parsed.offset) + ": " + parsed.description();
        else if (TreeIsSound(doc, why))
            return FromNode(doc.document_element());
    }
    // Reached only on failure; a successful parse returns earlier and leaves *error untouched.
    if (error)
        *error = why;
    return std::nullopt;
}

} // namespace engine
