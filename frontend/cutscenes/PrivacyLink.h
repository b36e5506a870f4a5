#pragma once
// A button that opens the publisher's privacy-policy page in the system's browser. The page's
// address is the application setting "privacyPolicyUrl".

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class Button;
}

class PrivacyLink : public engine::Behaviour
{
    ENGINE_CLASS(PrivacyLink, engine::Behaviour)

public:
    void Start() override;
    void OpenPage();

    engine::Handle<engine::Button> LinkButton;
};
