/*
 * Shows a short "n/5" text at the player that rises and fades within about a second. ShowText
 * places the object and sets the words, then hands over to the TextAnimation routine, which hides
 * the text again at its end.
 */
#include "locations/location2/LighterCounter.h"

#include <string>

#include "core/character/PlayerCharacter.h"
#include "engine/core/Time.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/widgets/Text.h"

namespace location2
{

ENGINE_DEFINE_CLASS(LighterCounter, "InteractableObjects.Location2.LighterCounter")
{
    builder.Field("Txt", &LighterCounter::Txt).DontSave();
    builder.Field("StartPos", &LighterCounter::StartPos).DontSave();
    builder.Field("TxtTransform", &LighterCounter::TxtTransform).DontSave();
    builder.Field("DeltaY", &LighterCounter::DeltaY);
    builder.Field("OffsetRight", &LighterCounter::OffsetRight).DontSave();
    builder.Field("OffsetLeft", &LighterCounter::OffsetLeft).DontSave();
}

void LighterCounter::ShowText(int count)
{
    // The offset follows the side the player faces. A count of 0 still moves the object but leaves
    // the text as it is.
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        GetTransform()->SetPosition(p->GetTransform()->position() + (p->RightOriented ? OffsetRight : OffsetLeft));
    if (count == 0)
        return;
    // Stops a run still in progress; otherwise two routines would write the same position and
    // colour.
    StopRoutine("TextAnimation");
    if (engine::Text* t = Txt.Get())
        t->SetText(std::to_string(count) + "/5");
    StartRoutine("TextAnimation", TextAnimation());
}

engine::Routine LighterCounter::TextAnimation()
{
    engine::Text* text = Txt.Get();
    if (!text)
        co_return;
    text->GetGameObject()->SetActive(true);
    const engine::Vector3 from = StartPos ? StartPos->GetTransform()->localPosition() : engine::Vector3();
    const engine::Vector3 to = from + engine::Vector3(0.0f, DeltaY, 0.0f);
    // p counts seconds and is also the fraction of the way: after 0.25 s the text has risen a
    // quarter of DeltaY and its alpha is 0.75.
    for (float p = 0.0f; p <= 1.0f;)
    {
        p += engine::Time::deltaTime();
        if (engine::RectTransform* r = TxtTransform.Get())
            r->GetTransform()->SetLocalPosition(engine::Vector3::Lerp(from, to, p));
        // Fetched again on each pass, because the routine has been suspended for a frame since the
        // last use.
        if (engine::Text* t = Txt.Get())
            t->SetColor(engine::Color::White().WithAlpha(1.0f - p));
        co_await engine::NextFrame();
    }
    if (engine::Text* t = Txt.Get())
        t->GetGameObject()->SetActive(false);
}

} // namespace location2
