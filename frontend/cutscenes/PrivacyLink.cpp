/*
 * Connects a button to a page address that is read from the settings at each click.
 */
#include "frontend/cutscenes/PrivacyLink.h"

#include "engine/core/Application.h"
#include "engine/log/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/widgets/Button.h"

ENGINE_DEFINE_CLASS(PrivacyLink, "PrivacyLink")
{
    builder.Field("LinkButton", &PrivacyLink::LinkButton);
}

void PrivacyLink::Start()
{
    // The listener keeps a handle, so a click after this component is gone does nothing.
    if (engine::Button* button = LinkButton.Get())
        button->onClick.AddListener([self = engine::Handle<PrivacyLink>(this)] {
            if (PrivacyLink* link = self.Get())
                link->OpenPage();
        });
}

void PrivacyLink::OpenPage()
{
    std::string url = engine::Application::Get().Setting("privacyPolicyUrl");
    // Without an address the click is only logged and no browser opens.
    if (url.empty())
    {
        engine::Log::Error("PrivacyLink: the application settings name no \"privacyPolicyUrl\"");
        return;
    }
    engine::Application::OpenURL(url);
}
