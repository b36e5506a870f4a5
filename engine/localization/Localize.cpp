/*
 * Ties the component's text to the manager's event: OnEnable subscribes and localises once, later
 * events arrive at OnLocalize, and OnDisable gives the subscription back by its token.
 */
#include "engine/localization/Localize.h"

#include "engine/core/Engine.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/log/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/widgets/Text.h"

namespace engine
{

ENGINE_DEFINE_CLASS(Localize, "Engine.Localize")
{
    builder.Field("Term", &Localize::_term);
    builder.Method("SetTerm", &Localize::SetTerm);
    builder.Method("OnLocalize", &Localize::OnLocalize);
}

void Localize::SetTerm(std::string term)
{
    _term = std::move(term);
    OnLocalize();
}

void Localize::OnLocalize()
{
    if (_term.empty())
        return;
    Text* text = GetComponent<Text>();
    if (!text)
    {
        // The flag keeps this to one warning per component, since each language change comes
        // through here again.
        if (!_warnedNoText)
            Log::Warning(Str("localize on '", Name(), "': no text on the object for term '", _term, "'"));
        _warnedNoText = true;
        return;
    }
    text->SetText(LocalizationManager::Get().GetTranslation(_term));
}

void Localize::OnEnable()
{
    LocalizationManager& manager = LocalizationManager::Get();
    // Token 0 means not subscribed, so enabling twice in a row adds no second handler.
    if (_subscription == 0)
        _subscription = manager.OnLocalizeEvent.Add([this] { OnLocalize(); });
    OnLocalize();
}

void Localize::OnDisable()
{
    // Without an engine or manager only the token is reset, and a later enable subscribes afresh.
    if (_subscription != 0 && Engine::Exists())
        if (auto* manager = Engine::Current().GetSystem<LocalizationManager>())
            manager->OnLocalizeEvent.Remove(_subscription);
    _subscription = 0;
}

} // namespace engine
