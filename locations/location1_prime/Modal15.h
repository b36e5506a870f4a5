#pragma once
// The closing dialogue: a paged book with a voice and a subtitle per page; when its last page has
// closed it fades to black, puts the player on the outro's screen and starts the outro.

#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
class Text;
class TrackEntry;
} // namespace engine

namespace Location1_
{

class Cutscene;
class Cutscene15;

class Modal15 : public engine::Behaviour
{
    ENGINE_CLASS(Modal15, engine::Behaviour)

public:
    static constexpr int kLastPage = 7;

    void Start() override;
    void OnEnable() override;
    void ChangeList(bool side);
    void PlayVoice() { PlayVoice(-1); }
    void OnPageComplete(engine::TrackEntry* entry);
    // Whether a turn in that direction has a page to go to.
    bool CanTurn(bool side) const;

    engine::Array<engine::Handle<engine::Text>> SubText;
    bool ClickActive = false;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Array<engine::Handle<engine::Collider2D>> ToDisable;
    int CurrentPage = 0;
    engine::Handle<engine::GameObject> WindowToDisable;
    engine::Handle<engine::GameObject> WindowToEnable;
    engine::Handle<Cutscene> Outro;
    engine::Handle<Cutscene15> ThisCutscene;
    engine::Vector3 PlayerScale = engine::Vector3(1.0f, 1.0f, 1.0f);
    engine::Vector3 CameraPosition;
    engine::Vector3 PlayerPos;
    engine::Handle<SoundHelperObject> Sound2Mute;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    void PlayVoice(int leftPage);
    void ShowSubtitle(int page, bool shown);
    void onFade();
    engine::Routine ShowSubtitles(int leftPage);
    engine::Routine delay();
};

} // namespace Location1_
