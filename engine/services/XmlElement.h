#pragma once
// The XML form that the platform's XML serialiser reads and writes, as a small element tree:
// elements with ordered attributes, child elements and text, read and written through pugixml.
// Write() lays a document out as the serialiser does ("<?xml version="1.0"?>", two-space indents,
// empty elements as "<Name a="1" />"); Parse() reads any well-formed document without a document
// type (references other than the five standard entities and allowed characters are refused, and
// size and nesting are bounded), so a damaged or hostile file gives an error text and no tree.
// Namespace prefixes are kept in the names as written.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{

class XmlElement
{
public:
    XmlElement() = default;
    explicit XmlElement(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    const std::vector<std::pair<std::string, std::string>>& Attributes() const { return _attributes; }
    const std::vector<XmlElement>& Children() const { return _children; }
    // The text directly inside the element (all its pieces joined).
    const std::string& Text() const { return _text; }

    // The attribute's value, null when absent.
    const std::string* Attribute(std::string_view name) const;
    // Replaces an attribute of that name or appends it.
    XmlElement& SetAttribute(std::string name, std::string value);
    XmlElement& AddChild(XmlElement child);
    void SetText(std::string text) { _text = std::move(text); }
    // The first child of that name, null when there is none.
    const XmlElement* Child(std::string_view name) const;
    std::vector<const XmlElement*> ChildrenNamed(std::string_view name) const;

    // The document with this element as its root.
    std::string WriteDocument() const;
    // The root of a document; nothing (and the reason in `error`) when it is not well-formed.
    static std::optional<XmlElement> Parse(std::string_view document, std::string* error = nullptr);

    static constexpr int kMaxDepth = 64;

private:
    std::string _name;
    std::vector<std::pair<std::string, std::string>> _attributes;
    std::vector<XmlElement> _children;
    std::string _text;
};

} // namespace engine
