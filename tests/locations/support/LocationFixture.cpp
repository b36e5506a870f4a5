/*
 * Builds the scene a location test runs in and drives its dialogue boxes. A derived test supplies
 * one BodyAnimations list that is used twice: BeforeBodies lays its animations over the skeleton
 * data of both bodies, and SetUp maps its abstract keys to the names of those animations. SetUp
 * also leaves the save manager, the effects pool and the fader in members for the tests to use.
 * MakeDialogue returns a box whose object is inactive, so a test has to switch it on before
 * ClickThroughDialogue, which reports an inactive box as closed without clicking.
 */
#include "tests/locations/support/LocationFixture.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerServices.h"
#include "engine/core/Engine.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/SceneLoader.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonSystem.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace location_tests
{

void LocationFixture::BeforeBodies()
{
    std::vector<StandInAnimation> animations;
    for (const BodyKey& k : BodyAnimations())
        animations.push_back(k.animation);
    // With no keys added there is nothing to lay over, so no skeleton data is provided from here.
    if (animations.empty())
        return;
    // The bodies' own files with the location's animations laid over them, as a location's
    // skeleton files extend the shared ones.
    const nlohmann::json extension = StandInJson(animations);
    for (const char* name : {"girl", "cubehead"})
    {
        const std::string relative = std::string("skeletons/") + name + ".json";
        // Each body reads its own base file while the one extension serves both, so an added
        // animation has the same name, duration and events on either body.
        nlohmann::json base = engine::SceneLoader::ReadFile(E().ContentPath(relative));
        engine::SkeletonSystem::Get()->Provide(
            name, engine::SkeletonJson::Read(engine::SkeletonJson::ExtendBase(base, extension), name, relative));
    }
}

void LocationFixture::SetUp()
{
    // Taken before the base SetUp and before CheckPointSave is replaced below. TearDown lets it go
    // only after the base TearDown, so it spans everything the base fixture does.
    hooks = std::make_unique<SaveHooksGuard>();
    BodiesFixture::SetUp();
    // A fatal failure returns only from the function it happens in, so without this check the code
    // below would go on to use bodies that may not have been made.
    if (HasFatalFailure())
        return;
    for (const BodyKey& k : BodyAnimations())
        for (PlayerShell* body : {static_cast<PlayerShell*>(girl), static_cast<PlayerShell*>(cube)})
            body->AnimationKeyToAnimations.Set(k.key, k.animation.name);

    saves = engine::GameObject::Create("SaveLoadMenu")->AddComponent<SaveLoadMenu>();
    // Counted on the way to the save manager, which takes the checkpoint itself.
    PlayerServices::CheckPointSave() = [this] {
        // Counts calls, whether or not a save manager exists to take them. The lambda holds this,
        // so it must not be called once the fixture is gone.
        ++checkpoints;
        if (SaveLoadMenu* m = SaveLoadMenu::Instance())
            m->CheckPointSave();
    };
    effects = engine::GameObject::Create("EffectsPool")->AddComponent<EffectsPool>();

    engine::GameObject* faderObject = engine::GameObject::Create("Fader");
    auto* faderSounds = faderObject->AddComponent<SoundHelperObject>();
    auto* image = faderObject->AddComponent<engine::Image>();
    image->SetEnabled(false);
    image->SetColor(engine::Color::Black().WithAlpha(0.0f));
    auto* notice = engine::GameObject::Create("SavingText")->AddComponent<engine::Text>();
    notice->GetGameObject()->SetActive(false);
    fader = faderObject->AddComponent<FadeInOut>();
    fader->FadeImage = image;
    fader->SoundHelper = faderSounds;
    fader->SavingText = notice;
    // Set, like the references above, before the two frames below run, so the fader's first frames
    // find its image, sounds and text in place and start no fade.
    fader->NeedFadeOnStart = false;
    E().Step(2);
}

void LocationFixture::TearDown()
{
    BodiesFixture::TearDown();
    hooks.reset();
}

SpeechBubbleBig* LocationFixture::MakeDialogue(int lines)
{
    engine::GameObject* boxObject = engine::GameObject::Create("BubbleBig");
    // Switched off before any component is added, so the box cannot open while its arrays are
    // still being filled.
    boxObject->SetActive(false);
    boxObject->AddComponent<engine::RectTransform>();
    auto* sounds = boxObject->AddComponent<SoundHelperObject>();
    auto* box = boxObject->AddComponent<SpeechBubbleBig>();
    box->Sound = sounds;
    // Clamped before the cast: 0 gives a box of one line, and -1 does too instead of turning into
    // a huge size_t.
    const auto n = static_cast<size_t>(std::max(lines, 1));
    // All the arrays get the same length, so a line's index is valid in each. The loop fills only
    // Texts and IsLeftSpeaking; the others keep their initial elements.
    box->Texts = engine::Array<engine::Handle<engine::Text>>::New(n);
    box->Images = engine::Array<engine::Handle<engine::Image>>::New(n);
    box->BackImages = engine::Array<engine::Handle<engine::Image>>::New(n);
    box->IsLeftSpeaking = engine::Array<bool>::New(n);
    box->LeftCharacterAnimations = engine::Array<std::string>::New(n);
    box->RightCharacterAnimations = engine::Array<std::string>::New(n);
    for (size_t i = 0; i < n; ++i)
    {
        engine::GameObject* line = engine::GameObject::Create("Line" + std::to_string(i));
        line->GetTransform()->SetParent(boxObject->GetTransform(), false);
        line->AddComponent<engine::RectTransform>();
        box->Texts[i] = line->AddComponent<engine::Text>();
        // Speakers alternate starting from the left: of three lines, 0 and 2 are the left one's
        // and 1 is the right one's.
        box->IsLeftSpeaking[i] = i % 2 == 0;
    }
    return box;
}

bool LocationFixture::ClickThroughDialogue(SpeechBubbleBig* box, int clicks)
{
    for (int i = 0; i < clicks && box->GetGameObject()->ActiveSelf(); ++i)
    {
        // Wait for the line's fade in (real time: each frame advances it by the fixed step).
        for (int f = 0; f < 120 && !box->Clickable(); ++f)
            E().Step();
        box->OnClick();
        // Lets the click play out until the next line can be clicked or the box has closed. A
        // closed box ends the wait early, as it has no further line to wait for.
        for (int f = 0; f < 120 && !box->Clickable() && box->GetGameObject()->ActiveSelf(); ++f)
            E().Step();
    }
    return !box->GetGameObject()->ActiveSelf();
}

} // namespace location_tests
