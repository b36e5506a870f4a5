/*
 * Drives the fifth screen through three separate stages. Start shows the entrance once and
 * afterwards only its final pose. SetRunes and SetMaze each record a condition, and when both hold
 * the stone's last animation is started. StartCutscene runs the ending, where a routine sets the
 * scene up and then leaves the rest to the event and completion callbacks of the player's body
 * skeleton.
 */
#include "locations/location1_prime/Cutscene15.h"

#include "core/interaction/CharacterUtils.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_prime/Calls.h"
#include "locations/location1_prime/Maze.h"
#include "locations/location1_prime/Spine.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(Cutscene15, "Location1_.Cutscene15")
{
    builder.Field("EvilGuy", &Cutscene15::EvilGuy).DontSave();
    builder.Field("FinalModal", &Cutscene15::FinalModal).DontSave();
    builder.Field("Stone", &Cutscene15::Stone).DontSave();
    builder.Field("UIToActivateOnComplete", &Cutscene15::UIToActivateOnComplete).DontSave();
    builder.Field("SoundHelper", &Cutscene15::SoundHelper).DontSave();
    builder.Field("NewPos", &Cutscene15::NewPos).DontSave();
    // These four are registered without DontSave, unlike the references above, so progress on this
    // screen is kept with the save.
    builder.Private("_counter", &Cutscene15::_counter);
    builder.Private("_runes", &Cutscene15::_runes);
    builder.Private("_maze", &Cutscene15::_maze);
    builder.Private("_firstAnimationShowed", &Cutscene15::_firstAnimationShowed);
    builder.Method("SomeoneSaved", &Cutscene15::SomeoneSaved);
    builder.Method("SetRunes", &Cutscene15::SetRunes);
    builder.Method("SetMaze", &Cutscene15::SetMaze);
    builder.Method("StartCutscene", &Cutscene15::StartCutscene);
}

namespace
{
constexpr const char* kEntrance = "Location 1'5 - enterence_v02";
}

void Cutscene15::Start()
{
    if (_firstAnimationShowed)
    {
        spine::SetAtEnd(EvilGuy.Get(), 0, kEntrance);
        return;
    }
    _firstAnimationShowed = true;
    StartRoutine(introDelay());
}

engine::Routine Cutscene15::introDelay()
{
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    spine::Set(EvilGuy.Get(), 0, kEntrance, false);
    calls::Sound(SoundHelper.Get(), "entrance_1'_5");
}

void Cutscene15::SetRunes()
{
    _runes = true;
    checkout();
}

void Cutscene15::SetMaze()
{
    _maze = true;
    checkout();
}

// Called after either condition is set, so their order does not matter: with the runes done first,
// _maze is still false and nothing starts until SetMaze.
void Cutscene15::checkout()
{
    if (_runes && _maze)
        StartRoutine(stoneAllAnimation());
}

engine::Routine Cutscene15::stoneAllAnimation()
{
    if (engine::GameObject* ui = UIToActivateOnComplete.Get())
        ui->SetActive(true);
    calls::NewHint();
    co_await engine::WaitForSeconds{2.0};
    if (Maze* stone = Stone.Get())
        stone->LastAnimation();
}

void Cutscene15::StartCutscene() { StartRoutine("cutsceneOutro", cutsceneOutro()); }

engine::Routine Cutscene15::cutsceneOutro()
{
    // Lets a running player animation finish before the cutscene state is forced on the player.
    while (calls::PlayerState() == StateID::PlayerAnimating)
        co_await engine::NextFrame{};
    calls::SetGlobalBlocked(true);
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetCutsceneState(40.0f, true);
    // The ending is played in the girl form, so any other form is changed first and given a second
    // to do so.
    if (!calls::IsGirl())
    {
        CharacterUtils::ForcePoof();
        co_await engine::WaitForSeconds{1.0};
    }

    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetCutsceneState(40.0f, true);
    co_await engine::WaitForSeconds{1.5};

    spine::Set(EvilGuy.Get(), 0, "Location 1' - outro", false);
    calls::Body("outro1");
    calls::Sound(SoundHelper.Get(), "outro2");
    co_await engine::WaitForSeconds{5.0};

    // Must come before _body and the token are overwritten, since the old handler can only be
    // removed through the old pair.
    Unsubscribe();
    // Fetched after the possible change of form and kept, so that handlers are later dropped from
    // the skeleton they were added to. By now outro1 has been running for five seconds; anything
    // it raised earlier is not seen.
    _body = CharacterUtils::GetCurrentAnimator();
    _completeToken = spine::OnComplete(_body.Get(), this, &Cutscene15::OnBodyComplete);
    _eventToken = spine::OnEvent(_body.Get(), this, &Cutscene15::OnBodyEvent);
    co_await engine::NextFrame{};
}

// Reacts to the first event whose name contains the fragment, then drops itself so that the
// antagonist is moved only once.
void Cutscene15::OnBodyEvent(engine::TrackEntry*, const engine::SkeletonEvent& e)
{
    if (e.Name().find("anot") == std::string::npos)
        return;
    if (engine::SkeletonAnimation* evil = EvilGuy.Get())
    {
        engine::Transform* t = evil->GetTransform();
        if (engine::Transform* to = NewPos.Get())
            t->SetPosition(to->position());
        // The negative x mirrors the antagonist, and 0.5 sets half scale.
        t->SetLocalScale(engine::Vector3(-0.5f, 0.5f, 1.0f));
    }
    spine::Set(EvilGuy.Get(), 0, "Location 1' - outro_part_2_breaking_instruments", false);
    spine::DropEvent(_body.Get(), _eventToken);
}

void Cutscene15::OnBodyComplete(engine::TrackEntry* entry)
{
    // Body takes a key while the track reports a clip name, so the key is translated before
    // comparing. Only the end of outro1 closes the cutscene; any other completion just requests
    // outro2 again.
    if (entry->AnimationName() != CharacterUtils::GetValueFromDictionary("outro1"))
    {
        calls::Body("outro2", true);
        return;
    }
    calls::SetBlocked(false);
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetTransition(Transition::PlayerIdle);
    calls::Body("outro2", true);
    if (engine::GameObject* modal = FinalModal.Get())
        modal->SetActive(true);
    // Lifts the block taken at the start of cutsceneOutro, after the modal is already up.
    calls::SetGlobalBlocked(false);
}

// Removes the completion handler only; the event handler is dropped in OnBodyEvent.
void Cutscene15::Unsubscribe()
{
    spine::DropComplete(_body.Get(), _completeToken);
}

} // namespace Location1_
