/*
 * Runs a paged book by chaining skeleton animations: a turn plays once, its completion starts the
 * resting loop of the page it reached, and ClickActive then lets the page buttons turn again.
 * CurrentPage indexes the turn tables, the voice names and the subtitles, so it keeps picture,
 * sound and text together. Turning on from the last page plays the closing animation, whose
 * completion starts delay and then onFade, which hands over to the outro.
 */
#include "locations/location1_prime/Modal15.h"

#include <string>

#include "engine/camera/Camera.h"
#include "engine/math/MathTypes.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/widgets/Text.h"
#include "frontend/cutscenes/FadeInOut.h"
#include "locations/location1_prime/Calls.h"
#include "locations/location1_prime/Cutscene.h"
#include "locations/location1_prime/Cutscene15.h"
#include "locations/location1_prime/Spine.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(Modal15, "Location1_.Modal15")
{
    builder.Field("SubText", &Modal15::SubText).DontSave();
    builder.Field("ClickActive", &Modal15::ClickActive);
    builder.Field("Animator", &Modal15::Animator).DontSave();
    builder.Field("ToDisable", &Modal15::ToDisable).DontSave();
    builder.Field("CurrentPage", &Modal15::CurrentPage);
    builder.Field("WindowToDisable", &Modal15::WindowToDisable).DontSave();
    builder.Field("WindowToEnable", &Modal15::WindowToEnable).DontSave();
    builder.Field("Outro", &Modal15::Outro).DontSave();
    builder.Field("ThisCutscene", &Modal15::ThisCutscene).DontSave();
    builder.Field("PlayerScale", &Modal15::PlayerScale).DontSave();
    builder.Field("CameraPosition", &Modal15::CameraPosition).DontSave();
    builder.Field("PlayerPos", &Modal15::PlayerPos).DontSave();
    builder.Field("Sound2Mute", &Modal15::Sound2Mute).DontSave();
    builder.Field("SoundHelper", &Modal15::SoundHelper).DontSave();
}

namespace
{

// The turn animations by page: next and previous (none back from the first page).
constexpr const char* kNext[Modal15::kLastPage] = {"04 - page-1-next", "07 - page-2_1-next", "10 - page-2_2-next",
                                                   "13 - page-2_3-next", "16 - page-3-next", "19 - page-4-next",
                                                   "21 - MAIN DISAPPEAR"};
constexpr const char* kPrevious[Modal15::kLastPage] = {
    nullptr,
    "02 - page-1-appear (switch-back)",
    "05 - page-2_1-appear (switch-back)",
    "08 - page-2_2-appear (switch-back)",
    "11 - page-2_3-appear (switch-back)",
    "14 - page-3-appear (switch-back)",
    "17 - page-4-appear (switch-back)"};

struct PageLoop
{
    const char* prefixes[2];
    const char* loop;
};
// Rows are matched on the first two characters of a finished animation's name. Turning on from
// CurrentPage 1 plays "07 - page-2_1-next", so the "07" row starts "09 - page-2_2-loop"; coming
// back to that page arrives as "08" and uses the same row. The loops' own numbers are in no row,
// so a loop that completes changes nothing.
constexpr PageLoop kLoops[] = {
    {{"01", nullptr}, "03 - page-1-loop"},    {{"02", nullptr}, "03 - page-1-loop"},
    {{"04", "05"}, "06 - page-2_1-loop"},     {{"07", "08"}, "09 - page-2_2-loop"},
    {{"10", "11"}, "12 - page-2_3-loop"},     {{"13", "14"}, "15 - page-3-loop"},
    {{"16", "17"}, "18 - page-4-loop"},       {{"19", nullptr}, "20 - page-5-loop"},
};

// Both tables are indexed by the page being left, 0 to 6. After the closing turn CurrentPage is 7,
// so either side gives null and no further turn can start.
const char* TurnFor(int page, bool side)
{
    if (page < 0 || page >= Modal15::kLastPage)
        return nullptr;
    return side ? kNext[page] : kPrevious[page];
}

} // namespace

void Modal15::Start() { spine::OnComplete(Animator.Get(), this, &Modal15::OnPageComplete); }

void Modal15::OnEnable()
{
    calls::StopSound(Sound2Mute.Get(), "sing_happy");
    calls::Sound(SoundHelper.Get(), "appear");
    // -1 means that no page was left, so no voice is stopped and no subtitle is hidden first.
    PlayVoice(-1);
    for (const auto& c : ToDisable)
        if (engine::Collider2D* collider = c.Get())
            collider->SetEnabled(false);
}

void Modal15::OnPageComplete(engine::TrackEntry* entry)
{
    const std::string prefix = entry->AnimationName().substr(0, 2);
    if (prefix == "21")
    {
        StartRoutine(delay());
        return;
    }
    for (const PageLoop& p : kLoops)
    {
        // The second prefix must be tested for null first, because comparing a std::string with a
        // null pointer is undefined.
        if (prefix != p.prefixes[0] && (!p.prefixes[1] || prefix != p.prefixes[1]))
            continue;
        spine::Set(Animator.Get(), 0, p.loop, true);
        // Track 1 is emptied once a turn has landed on a page, but left alone after "01".
        if (prefix != "01")
            spine::Empty(Animator.Get(), 1, 0.0f);
        ClickActive = true;
        return;
    }
}

bool Modal15::CanTurn(bool side) const { return TurnFor(CurrentPage, side) != nullptr; }

void Modal15::ChangeList(bool side)
{
    // A turn without a page to go to would leave the book stuck between pages for good.
    const char* turn = TurnFor(CurrentPage, side);
    if (!turn)
        return;
    spine::Set(Animator.Get(), 0, turn, false);
    ClickActive = false;
    // The old page number is kept because PlayVoice needs both: going on from page 2 stops
    // "voice2" and starts "voice3".
    const int left = CurrentPage;
    CurrentPage += side ? 1 : -1;
    calls::Sound(SoundHelper.Get(), side ? "next" : "previous");
    PlayVoice(left);
}

void Modal15::PlayVoice(int leftPage)
{
    if (leftPage >= 0)
        calls::StopSound(SoundHelper.Get(), "voice" + std::to_string(leftPage));
    calls::Sound(SoundHelper.Get(), "voice" + std::to_string(CurrentPage));
    StartRoutine(ShowSubtitles(leftPage));
}

void Modal15::ShowSubtitle(int page, bool shown)
{
    // Covers the -1 of a fresh opening and pages without a subtitle entry, such as page 7 when
    // SubText holds seven.
    if (page < 0 || static_cast<size_t>(page) >= SubText.Length())
        return;
    if (engine::Text* t = SubText[static_cast<size_t>(page)].Get())
        t->GetGameObject()->SetActive(shown);
}

// Hides the old subtitle, then reads CurrentPage after the 0.7 seconds, so the text shown belongs
// to the page current at that moment.
engine::Routine Modal15::ShowSubtitles(int leftPage)
{
    ShowSubtitle(leftPage, false);
    co_await engine::WaitForSeconds{0.7};
    ShowSubtitle(CurrentPage, true);
}

engine::Routine Modal15::delay()
{
    co_await engine::WaitForSeconds{0.5};
    FadeInOut* fader = FadeInOut::Instance();
    if (fader)
    {
        fader->FadeIn(true, 0.0f);
        fader->DontContinue = true;
    }
    // These two seconds are waited with or without a fader, so the outro is reached either way.
    // DontContinue stays set until onFade clears it.
    co_await engine::WaitForSeconds{2.0};
    onFade();
}

void Modal15::onFade()
{
    calls::Sound(SoundHelper.Get(), "close");
    if (Cutscene15* c = ThisCutscene.Get())
        c->Unsubscribe();
    if (engine::GameObject* w = WindowToEnable.Get())
        w->SetActive(true);
    if (PlayerCharacter* p = PlayerCharacter::Instance())
    {
        p->SwitchScaling();
        p->GetTransform()->SetLocalScale(PlayerScale);
        p->ScaleStandart = PlayerScale;
        p->GetTransform()->SetPosition(PlayerPos);
    }
    if (engine::Camera* camera = engine::Camera::main())
        camera->GetTransform()->SetPosition(CameraPosition);
    if (Cutscene* outro = Outro.Get())
        outro->StartOutro();
    // The fader lets go before the screen that may hold this book goes away.
    if (FadeInOut* fader = FadeInOut::Instance())
    {
        fader->DontContinue = false;
        fader->FadeOut();
    }
    if (engine::GameObject* w = WindowToDisable.Get())
        w->SetActive(false);
}

} // namespace Location1_
