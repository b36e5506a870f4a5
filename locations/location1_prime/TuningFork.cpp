/*
 * Checks strikes on two prongs against CorrectChain and cracks, then breaks, a dome as the order
 * advances. A strike enters at OnPartClikked, which picks the sounds at once; Hit follows half a
 * second later, makes the prong vibrate and lets CheckTuningPart advance or reset the chain. The
 * last right strike runs Complete and TaskComplete, and OnDomeComplete turns each finished
 * one-shot dome animation into its idle loop. Chain, point, status and strike counts are saved,
 * and Start rebuilds the looks from them.
 */
#include "locations/location1_prime/TuningFork.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_prime/Calls.h"
#include "locations/location1_prime/Singer.h"
#include "locations/location1_prime/Spine.h"
#include "locations/location1_prime/TuningForkPart.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(TuningFork, "Location1_.TuningFork")
{
    builder.Field("CorrectChain", &TuningFork::CorrectChain).DontSave();
    builder.Field("Parts", &TuningFork::Parts).DontSave();
    builder.Field("TuningForkAnimator", &TuningFork::TuningForkAnimator).DontSave();
    builder.Field("DomeAnimator", &TuningFork::DomeAnimator).DontSave();
    builder.Field("DomeSoundObject", &TuningFork::DomeSoundObject).DontSave();
    builder.Field("SoundHelper", &TuningFork::SoundHelper).DontSave();
    builder.Field("SoundObject", &TuningFork::SoundObject).DontSave();
    builder.Field("Singer", &TuningFork::Singer).DontSave();
    builder.Private("_currentChain", &TuningFork::_currentChain);
    builder.Private("_currentPoint", &TuningFork::_currentPoint);
    builder.Private("_status", &TuningFork::_status);
    builder.Private("_leftCount", &TuningFork::_leftCount);
    builder.Private("_rightCount", &TuningFork::_rightCount);
    builder.Private("_solved", &TuningFork::_solved).DontSave();
}

namespace
{
const char* kPitch[3] = {"low", "medium", "high"};
}

void TuningFork::Start()
{
    // The length test comes first so that element 0 exists when it is read. A chain just cleared
    // by a wrong strike, with point 0 and -1 in front, also counts as fresh and starts with a
    // closed dome.
    const bool fresh = !_currentChain || _currentChain.Length() == 0 ||
                       (_currentPoint == 0 && _currentChain[0] == -1);
    if (fresh)
    {
        ClearCurrent();
        spine::Set(DomeAnimator.Get(), 0, "dome idle", true);
        _status = Status::CLOSED;
    }
    else
    {
        // Indexed by Status, so the order must match the enum; a value outside 0 to 3 falls back
        // to the closed look.
        const char* looks[4] = {"dome idle", "crack 1 idle", "crack 2 idle", "dome broken idle"};
        const int s = static_cast<int>(_status);
        spine::Set(DomeAnimator.Get(), 0, looks[s >= 0 && s <= 3 ? s : 0], true);
        if (_status == Status::OPENED)
            SetPartColliders(false);
        else
        {
            // A count of 0 means the prong has not been struck since the last reset and stays
            // still.
            if (_leftCount > 0)
                Vibrate(1, 0.0f);
            if (_rightCount > 0)
                Vibrate(2, 0.0f);
        }
    }
    spine::OnComplete(DomeAnimator.Get(), this, &TuningFork::OnDomeComplete);
}

void TuningFork::SetPartColliders(bool on)
{
    for (const auto& part : Parts)
        if (TuningForkPart* p = part.Get())
            if (auto* c = p->GetComponent<engine::Collider2D>())
                c->SetEnabled(on);
}

void TuningFork::ClearCurrent()
{
    _currentChain = engine::Array<int>::New(CorrectChain.Length());
    // Parts are numbered 1 and 2, so -1 can't be mistaken for a strike.
    for (int& v : _currentChain)
        v = -1;
    _currentPoint = 0;
}

void TuningFork::Vibrate(int index, float mix)
{
    const bool left = index == 1;
    const int count = left ? _leftCount : _rightCount;
    // The animation numbers run against the count: the first left strike plays "left_3", the third
    // "left_1". Left uses track 1 and right track 0, so both prongs can vibrate at the same time.
    spine::Set(TuningForkAnimator.Get(), left ? 1 : 0, std::string(left ? "left_" : "right_") + std::to_string(4 - count),
               true, mix);
}

void TuningFork::OnPartClikked(int index)
{
    if (_status == Status::OPENED || (index != 1 && index != 2))
        return;
    const bool left = index == 1;
    int& count = left ? _leftCount : _rightCount;
    // Cycles 1, 2, 3 and back to 1, which keeps both the kPitch index and the animation number in
    // range.
    count = count % 3 + 1;
    calls::Body(left ? "camertone_left" : "camertone_right", true);
    StartRoutine(Hit(index));
    const bool girl = calls::IsGirl();
    // Looks ahead only to choose the sound; the chain itself moves later, in CheckTuningPart.
    const bool expected = _currentPoint >= 0 && static_cast<size_t>(_currentPoint) < CorrectChain.Length() &&
                          CorrectChain[static_cast<size_t>(_currentPoint)] == index;
    if (!expected)
    {
        calls::Sound(SoundHelper.Get(), girl ? "fail_girl" : "fail_cube");
        return;
    }
    const std::string pitch = std::string(left ? "left_" : "right_") + kPitch[count - 1] + (girl ? "_girl" : "_cube");
    // For the girl the pitch waits half a second, the same delay Hit uses before the prong
    // vibrates.
    if (girl)
        StartRoutine(PitchSoundLater(pitch));
    else
        calls::Sound(SoundHelper.Get(), pitch);
}

engine::Routine TuningFork::PitchSoundLater(std::string name)
{
    co_await engine::WaitForSeconds{0.5};
    calls::Sound(SoundHelper.Get(), name);
}

engine::Routine TuningFork::Hit(int index)
{
    co_await engine::WaitForSeconds{0.5};
    // Vibrate has to come before the check: a wrong strike zeroes the counts that choose the
    // animation and queues the empty animations that end the vibration.
    Vibrate(index, 0.0f);
    CheckTuningPart(index);
}

void TuningFork::CheckTuningPart(int index)
{
    const int p = _currentPoint;
    if (p < 0 || static_cast<size_t>(p) >= _currentChain.Length() || static_cast<size_t>(p) >= CorrectChain.Length())
    {
        engine::Log::Warning("Location1_.TuningFork: strike " + std::to_string(p) + " is past the order's end; ignored");
        return;
    }
    _currentChain[static_cast<size_t>(p)] = index;
    if (index == CorrectChain[static_cast<size_t>(p)])
    {
        _currentPoint = p + 1;
        if (static_cast<size_t>(_currentPoint) == CorrectChain.Length())
        {
            SetPartColliders(false);
            // Sets OPENED before the crack tests below, so an order that ends at strike 3 or 5
            // breaks the dome without also starting a crack.
            Complete();
        }
        // A wrong strike resets the point but not the status. After five right strikes and a miss,
        // the dome stays at CRACK2, and reaching point 3 again plays no second crack.
        if (_currentPoint == 3 && _status == Status::CLOSED)
        {
            _status = Status::CRACK1;
            spine::Set(DomeAnimator.Get(), 0, "crack 1", false);
            calls::Sound(DomeSoundObject.Get(), "crack1");
        }
        else if (_currentPoint == 5 && _status == Status::CRACK1)
        {
            _status = Status::CRACK2;
            spine::Set(DomeAnimator.Get(), 0, "crack 2", false);
            calls::Sound(DomeSoundObject.Get(), "crack2");
        }
        return;
    }
    calls::Loop(SoundHelper.Get(), "loop", false);
    ClearCurrent();
    StartRoutine(clear(0.7f, true));
    _leftCount = _rightCount = 0;
}

engine::Routine TuningFork::clear(float delay, bool enableColliders)
{
    SetPartColliders(false);
    // The empty animations are queued with a delay rather than set, so the prongs vibrate on for a
    // while. The colliders stay off for the wait below and return only if asked.
    if (engine::AnimationState* st = spine::StateOf(TuningForkAnimator.Get()))
        for (int track : {0, 1})
            st->AddEmptyAnimation(track, delay, 0.0f);
    co_await engine::WaitForSeconds{delay};
    if (enableColliders)
        SetPartColliders(true);
}

void TuningFork::Complete()
{
    // From here OnPartClikked refuses strikes. The singer is told at once, while the dome starts
    // to break half a second later in TaskComplete.
    _status = Status::OPENED;
    if (Location1_::Singer* s = Singer.Get())
        s->TaskSolved();
    StartRoutine(TaskComplete());
}

engine::Routine TuningFork::TaskComplete()
{
    co_await engine::WaitForSeconds{0.5};
    spine::Set(DomeAnimator.Get(), 0, "breaks up slower (use this)", false);
    calls::Loop(SoundHelper.Get(), "loop", false);
    if (calls::IsGirl())
    {
        calls::Sound(DomeSoundObject.Get(), "break");
        co_await engine::WaitForSeconds{0.5};
    }
    else
    {
        calls::Sound(DomeSoundObject.Get(), "break_cube");
        co_await engine::WaitForSeconds{0.5};
        calls::Sound(DomeSoundObject.Get(), "break_cube2");
    }
    calls::Body("scare", true);
}

void TuningFork::OnDomeComplete(engine::TrackEntry* entry)
{
    // The handler stays subscribed and also hears the idle loops complete; their names match no
    // branch, so they simply keep looping.
    const std::string& name = entry->AnimationName();
    if (name == "crack 1")
        spine::Set(DomeAnimator.Get(), 0, "crack 1 idle", true);
    else if (name == "crack 2")
        spine::Set(DomeAnimator.Get(), 0, "crack 2 idle", true);
    else if (name == "breaks up slower (use this)")
    {
        spine::Set(DomeAnimator.Get(), 0, "dome broken idle", true);
        // The hat drops only when the breaking animation has finished. The prongs are then
        // quieted, with their colliders left off for good.
        if (Location1_::Singer* s = Singer.Get())
            s->DropHat();
        StartRoutine(clear(1.5f, false));
    }
}

} // namespace Location1_
