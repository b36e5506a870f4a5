#pragma once
// Keeps the text on its object in the current language: it sets the text to its term's translation
// when it is enabled, when the term is set, and whenever the language changes. A term that is
// empty leaves the text alone.
//
// Scene data field: "Term".

#include <string>

#include "engine/event/Event.h"
#include "engine/object/Component.h"

namespace engine
{

class Localize : public Component
{
    ENGINE_CLASS(Localize, Component)

public:
    const std::string& Term() const { return _term; }
    // Sets the term and localises at once.
    void SetTerm(std::string term);
    // Sets the text from the term now.
    void OnLocalize();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _term;
    Event<>::Token _subscription = 0;
    bool _warnedNoText = false;
};

} // namespace engine
