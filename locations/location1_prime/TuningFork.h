#pragma once
// The giant tuning fork: its two prongs are struck in a fixed order; right strikes crack the glass
// dome over the singer and the whole order breaks it; a wrong strike starts the order again.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/routine/Routine.h"

#include <string>

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace Location1_
{

class Singer;
class TuningForkPart;

class TuningFork : public engine::Behaviour
{
    ENGINE_CLASS(TuningFork, engine::Behaviour)

public:
    enum class Status : int32_t
    {
        CLOSED = 0,
        CRACK1 = 1,
        CRACK2 = 2,
        OPENED = 3,
    };

    void Start() override;
    void OnPartClikked(int index);
    void CheckTuningPart(int index);
    void ClearCurrent();
    void Complete();
    void OnDomeComplete(engine::TrackEntry* entry);
    Status CurrentStatus() const { return _status; }
    int CurrentPoint() const { return _currentPoint; }

    engine::Array<int> CorrectChain;
    engine::Array<engine::Handle<TuningForkPart>> Parts;
    engine::Handle<engine::SkeletonAnimation> TuningForkAnimator;
    engine::Handle<engine::SkeletonAnimation> DomeAnimator;
    engine::Handle<SoundHelperObject> DomeSoundObject;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<SoundHelperObject> SoundObject;
    engine::Handle<::Location1_::Singer> Singer;

private:
    void SetPartColliders(bool on);
    void Vibrate(int index, float mix);
    engine::Routine Hit(int index);
    engine::Routine PitchSoundLater(std::string name);
    engine::Routine clear(float delay, bool enableColliders);
    engine::Routine TaskComplete();

    engine::Array<int> _currentChain;
    int _currentPoint = 0;
    Status _status = Status::CLOSED;
    int _leftCount = 0;
    int _rightCount = 0;
    bool _solved = false;
};

ENGINE_ENUM(TuningFork::Status, "Location1_.TuningFork+Status", CLOSED = 0, CRACK1 = 1, CRACK2 = 2, OPENED = 3)

} // namespace Location1_
