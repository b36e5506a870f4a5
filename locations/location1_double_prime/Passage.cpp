// The crawl passage to screen 6 and what stands there: the television storyteller and the virus.

#include "core/audio/SoundHelperObject.h"
#include "core/character/CubeheadShell.h"
#include "core/character/GirlShell.h"
#include "core/interaction/CharacterUtils.h"
#include "engine/core/Random.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/sequencer/PlayableDirector.h"
#include "engine/sequencer/SequenceAsset.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/cutscenes/FadeInOut.h"
#include "frontend/hud/Collection.h"
#include "frontend/hud/HintWindowController.h"
#include "locations/location1_double_prime/Calls.h"
#include "locations/location1_double_prime/GoTo6.h"
#include "locations/location1_double_prime/TVTeller.h"
#include "locations/location1_double_prime/Virus.h"
#include "persistence/save/CameraScreenshotManager.h"
#include "persistence/save/SaveLoadMenu.h"
#include "persistence/services/AchievementsBase.h"

namespace location1pp
{

ENGINE_DEFINE_CLASS(GoTo6, "Location1__.GoTo6")
{
    builder.Field("soundHelper", &GoTo6::soundHelper).DontSave();
    builder.Field("Director", &GoTo6::Director).DontSave();
    builder.Field("GirlInAsset", &GoTo6::GirlInAsset).DontSave();
    builder.Field("GirlOutAsset", &GoTo6::GirlOutAsset).DontSave();
    // A short-lived mark that is not saved: use of the connected window sets it, and the next
    // OnEnable consumes it to play the crawl out.
    builder.Private("_playOut", &GoTo6::_playOut).DontSave();
}

ENGINE_DEFINE_CLASS(TVTeller, "Location1__.TVTeller")
{
    builder.Field("Animator", &TVTeller::Animator).DontSave();
    builder.Field("Bubble", &TVTeller::Bubble).DontSave();
    builder.Method("React", &TVTeller::React);
}

// Being collected is saved and hides the object in Start. The shift towards the camera is not
// saved, so it can happen once more after a reload.
ENGINE_DEFINE_CLASS(Virus, "Location1__.Virus")
{
    builder.Field("CollectionPrefab", &Virus::CollectionPrefab).DontSave();
    builder.Field("Animator", &Virus::Animator).DontSave();
    builder.Field("Left", &Virus::Left).DontSave();
    builder.Field("_collected", &Virus::_collected);
    builder.Private("_moved", &Virus::_moved).DontSave();
    builder.Method("Hide", &Virus::Hide);
}

// ---- GoTo6 ----

void GoTo6::Start()
{
    ToWindowMove::Start();
    if (ToWindowMove* other = ConnectedWindow.Get())
    {
        engine::Handle<GoTo6> self(this);
        // Only marks the return. The crawl out is played by OnEnable, when this side becomes
        // active again.
        other->Used.Add([self] {
            if (GoTo6* passage = self.Get())
                passage->_playOut = true;
        });
    }
}

// The length comes from the asset, so the callers' timing holds even without a director. A null
// asset plays nothing and gives 0.
float GoTo6::PlaySequence(const std::shared_ptr<engine::SequenceAsset>& asset)
{
    engine::PlayableDirector* director = Director.Get();
    if (director && asset)
    {
        director->SetSequence(asset);
        director->Play();
    }
    return asset ? static_cast<float>(asset->duration()) : 0.0f;
}

void GoTo6::ListenToCrawl()
{
    // Drops a listener left from an earlier crawl, which would otherwise play the sounds twice.
    if (_stopListening)
        _stopListening();
    // The crawling loop starts at "cr_in" and stops at "cr_out", which also ends the listening.
    // The enter and exit sounds are single and leave the listener attached.
    _stopListening = OnStartUntil(CharacterUtils::GetCurrentAnimator(), this, [this](engine::TrackEntry* e) {
        const std::string& name = e->AnimationName();
        if (IsBodyKey(e, "cr_in"))
        {
            Sfx(soundHelper.Get(), "crawling_girl_in");
            SfxLoop(soundHelper.Get(), "crawling_girl", true);
        }
        else if (IsBodyKey(e, "cr_out"))
        {
            Sfx(soundHelper.Get(), "crawling_girl_out");
            SfxLoop(soundHelper.Get(), "crawling_girl", false);
            return true;
        }
        else if (Contains(name, "crawling enter"))
            Sfx(soundHelper.Get(), "crawling_enter_bottom");
        else if (Contains(name, "crawling exit"))
            Sfx(soundHelper.Get(), "crawling_exit_bottom");
        return false;
    });
}

void GoTo6::OnUse()
{
    // The cube form gets a reaction and a sound, and leaves before input is blocked or a sequence
    // started.
    if (IsCubeForm())
    {
        BodyCall("door", true);
        Sfx(soundHelper.Get(), "crawling_cube");
        return;
    }
    if (InputController* input = InputController::Instance())
        input->CheckForTURNBug = true;
    SetGlobalBlocked(true);
    // The director shows the sequence's first frame at once, so the body's crawl starts within
    // the play: the listener must be there before it.
    ListenToCrawl();
    const float duration = PlaySequence(GirlInAsset);
    if (PlayerCharacter* player = PlayerCharacter::Instance())
        player->SetCutsceneState(duration + 1.0f, false);
    StartRoutine("crawl", CrawlIn(duration));
}

// Timed to finish just before the sequence does. With a 4 second sequence, input is released and
// the fade begins at 3.75, the player is moved 50 units aside at 3.99, and the cutscene state set
// by OnUse lasts until 5.
engine::Routine GoTo6::CrawlIn(float duration)
{
    co_await engine::WaitForSeconds(duration - 0.25f);
    SetGlobalBlocked(false);
    _usedFaid = true;
    ConfigureOutState(1.0f, OutSpline.Get(), MoveOutSpeed);
    // The crawl in may end without a "cr_out", so the listener and the loop sound are stopped by
    // hand here. Clearing the function keeps ListenToCrawl from calling it again.
    if (_stopListening)
        _stopListening();
    _stopListening = nullptr;
    SfxLoop(soundHelper.Get(), "crawling_girl", false);
    if (CameraScreenshotManager* shots = CameraScreenshotManager::Instance())
        shots->PrepareTexture();
    if (FadeInOut* fader = FadeInOut::Instance())
        fader->FadeIn(true, 0.0f);
    co_await engine::WaitForSeconds(0.24);
    if (engine::Transform* player = PlayerTransform())
        player->Translate(engine::Vector3::Right() * 50.0f);
}

void GoTo6::OnEnable()
{
    if (_playOut)
    {
        if (InputController* input = InputController::Instance())
            input->CheckForTURNBug = false;
        // Cleared at once, so that a later enable without a new use of the connected window plays
        // nothing.
        _playOut = false;
        // The way out has a sequence for the girl alone, so a cube is changed to the girl first.
        // This must come before ListenToCrawl, which attaches to the animator of the current body.
        if (PlayerCharacter* player = PlayerCharacter::Instance(); player && IsCubeForm())
        {
            player->SetCurrentPlayerState(PlayerState::Girl);
            ShowOwner(player->CubeHeadShell, false);
            ShowOwner(player->GirlShell, true);
        }
        ListenToCrawl();
        const float duration = PlaySequence(GirlOutAsset);
        if (PlayerCharacter* player = PlayerCharacter::Instance())
            player->SetCutsceneState(duration, false);
        if (ToWindowMove* other = ConnectedWindow.Get())
            other->Switch();
    }
    ToWindowMove::OnEnable();
}

// ---- TVTeller ----

void TVTeller::Start()
{
    InteractableObject::Start();
    Anim(Animator.Get(), 0, "01 - idle", false);
    // Each animation that ends picks the next, which keeps the set going without loops. A roll
    // below 50 gives the scare, 50 to 79 the first nameplate and 80 or more the second.
    OnCompleteUntil(Animator.Get(), this, [this](engine::TrackEntry*) {
        const int r = engine::Random::Range(0, 100);
        Anim(Animator.Get(), 0, r < 50 ? "02 - scare" : r < 80 ? "04 - nameplate 1" : "05 - nameplate 2", false);
        return false;
    });
}

void TVTeller::OnMouseClick()
{
    if (SaveLoadMenu* saves = SaveLoadMenu::Instance(); saves && saves->_saveGame)
    {
        auto& tellers = saves->_saveGame->TellersForAchieve;
        // The list may be null in the save, so it is created before use.
        if (tellers.IsNull())
            tellers = engine::List<std::string>::New();
        // The name is added once, so repeated clicks do not raise the count. The achievement needs
        // at least eight entries.
        if (!tellers.Contains("TV"))
            tellers.Add("TV");
        if (tellers.Count() > 7)
            AchievementsBase::Instance()->UnlockAchievement(AchievementsBase::AchievementsEnum::TALKED_WITH_ALL_STORYTELLERS);
    }
    Show(Bubble.Get(), true);
}

// Cuts in on the current animation; when it ends, the listener from Start picks the next as usual.
void TVTeller::React() { Anim(Animator.Get(), 0, "02 - scare", false); }

// ---- Virus ----

void Virus::Start()
{
    InteractableObject::Start();
    // The idle cycle and the hiding after "click" or "break" exist only when Left is set.
    if (Left)
    {
        OnCompleteUntil(Animator.Get(), this, [this](engine::TrackEntry* e) {
            const std::string& name = e->AnimationName();
            if (name == "click" || name == "break")
            {
                GetGameObject()->SetActive(false);
                return false;
            }
            // A roll below 45 gives "idle1", 45 to 74 "idle2" and the rest "idle3"; 60, for
            // example, gives "idle2".
            const int r = engine::Random::Range(0, 100);
            Anim(Animator.Get(), 0, r < 45 ? "idle1" : r < 75 ? "idle2" : "idle3", false);
            return false;
        });
        Anim(Animator.Get(), 0, "idle1", false);
    }
    if (_collected)
        GetGameObject()->SetActive(false);
}

void Virus::OnMouseClick()
{
    // Counts once, and only if a collection prefab is named. The flag is set before the collection
    // is told, and later clicks just replay the animation.
    if (!CollectionPrefab.empty() && !_collected)
    {
        _collected = true;
        if (HintWindowController* hints = HintWindowController::Instance())
            hints->AddToCollection(CollectionPrefab, "Virus", false);
        if (Collection* book = Collection::Instance())
            book->checkoutCount();
    }
    Anim(Animator.Get(), 0, "click", false, 0.0f);
    // Brought nearer the camera once: repeated taps would push it past it.
    if (!_moved)
    {
        _moved = true;
        GetTransform()->Translate({0.0f, 0.0f, -8.0f});
    }
    InteractableObject::OnMouseClick();
}

// Starts the animation and no more. The object is switched off by the listener from Start when
// "break" ends, which requires Left to be set.
void Virus::Hide() { Anim(Animator.Get(), 0, "break", false); }

} // namespace location1pp
