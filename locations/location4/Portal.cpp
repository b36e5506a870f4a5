/*
 * Takes the player through a portal and keeps both portal animators in step. For the girl, OnUse
 * starts the walk-in clip and listens to her body: an event in it plays this portal's effect, its
 * completion starts PortalDelay, which moves her and sends the walk-out clip, and the end of that
 * clip returns her to idle. The cube head takes a shorter path that ends in the partner's CubeOut.
 * _body and the two tokens describe the current listening, and a token of 0 means that listener is
 * off.
 */
#include "locations/location4/Portal.h"

#include <memory>

#include "core/input/InputController.h"
#include "core/interaction/CharacterUtils.h"
#include "core/movement/Edge.h"
#include "core/movement/Vertice.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "locations/location4/Services.h"
#include "locations/location4/Skeletons.h"

namespace location4
{

ENGINE_DEFINE_CLASS(Portal, "InteractableObjects.Location4.Portal")
{
    builder.Field("soundHelper", &Portal::soundHelper).DontSave();
    builder.Field("MapToSet", &Portal::MapToSet).DontSave();
    builder.Field("EdgeToSet", &Portal::EdgeToSet).DontSave();
    builder.Field("EdgeTToSet", &Portal::EdgeTToSet);
    builder.Field("VerticeToSet", &Portal::VerticeToSet).DontSave();
    builder.Field("NextPortal", &Portal::NextPortal).DontSave();
    builder.Field("InAnimation", &Portal::InAnimation);
    builder.Field("OutAnimation", &Portal::OutAnimation);
    builder.Field("CubeInAnimation", &Portal::CubeInAnimation);
    builder.Field("CubeOutAnimation", &Portal::CubeOutAnimation);
    builder.Field("PortalIn", &Portal::PortalIn);
    builder.Field("PortalOut", &Portal::PortalOut);
    builder.Field("Idle", &Portal::Idle);
    builder.Field("Turn", &Portal::Turn);
    builder.Field("CurrentAnimator", &Portal::CurrentAnimator).DontSave();
    builder.Field("EffectsAnimator", &Portal::EffectsAnimator).DontSave();
    builder.Field("CubeheadAnimator", &Portal::CubeheadAnimator).DontSave();
    builder.Private("_body", &Portal::_body).DontSave();
    builder.Private("_eventToken", &Portal::_eventToken).DontSave();
    builder.Private("_completeToken", &Portal::_completeToken).DontSave();
}

// A negative mix leaves the track's own mix duration untouched; 0 or more replaces it, so
// PortalDelay's 0.0f makes a hard cut.
void Portal::PlayBoth(const std::string& animation, float mix)
{
    for (engine::SkeletonAnimation* a : {CurrentAnimator.Get(), EffectsAnimator.Get()})
        if (engine::TrackEntry* e = Play(a, animation, false); e && mix >= 0.0f)
            e->SetMixDuration(mix);
}

void Portal::Rest()
{
    Play(CurrentAnimator.Get(), Idle, true);
    Play(EffectsAnimator.Get(), Idle, true);
}

void Portal::Start()
{
    InteractableObject::Start();
    // One animator is enough to listen to: when its clip completes, Rest puts both back on Idle.
    OnCompleteOf(CurrentAnimator.Get(), this, &Portal::OnComplete);
    Rest();
}

void Portal::OnComplete(engine::TrackEntry*) { Rest(); }

void Portal::OnMouseClick()
{
    Active = true;
    InteractableObject::OnMouseClick();
}

void Portal::OnUse()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    if (IsCube())
    {
        // The cube does not pass: only his head shows in the partner.
        p->SetCutsceneState(6.0f, true);
        Broadcast("portal", false);
        Sound(soundHelper.Get(), "portal_cube");
        PlayBoth(CubeInAnimation);
        if (Portal* next = NextPortal.Get())
            next->CubeOut();
        return;
    }
    p->SetCutsceneState(4.0f, true);
    Broadcast(InAnimation, false);
    Sound(soundHelper.Get(), "portal_girl");
    ListenToBody();
}

void Portal::CubeOut()
{
    PlayBoth(CubeOutAnimation);
    engine::SkeletonAnimation* head = CubeheadAnimator.Get();
    if (!head)
        return;
    head->GetGameObject()->SetActive(true);
    Play(head, "peeking_out_of_the_portal", false);
    if (!head->GetAnimationState())
        return;
    // The box carries the listener's id into the lambda, since Add returns it only after the
    // lambda is built. The first completed clip on the head ends the peek; without the removal, a
    // second CubeOut would stack another listener on the old one.
    auto token = std::make_shared<uint64_t>(0);
    *token = head->GetAnimationState()->OnComplete.Add(
        [token, self = engine::Handle<engine::SkeletonAnimation>(head)](engine::TrackEntry*) {
            if (engine::SkeletonAnimation* h = self.Get())
            {
                h->GetAnimationState()->OnComplete.Remove(*token);
                h->GetGameObject()->SetActive(false);
            }
        });
}

void Portal::ListenToBody()
{
    // A second use before the walk-out clip has ended would otherwise leave the earlier listeners
    // on the body, and two of them would answer one walk-in.
    StopListening();
    engine::SkeletonAnimation* body = CharacterUtils::GetCurrentAnimator();
    if (!body || !body->GetAnimationState())
        return;
    _body = body;
    engine::Handle<Portal> self(this);
    _eventToken = body->GetAnimationState()->OnEvent.Add([self](engine::TrackEntry*, const engine::SkeletonEvent& e) {
        Portal* portal = self.Get();
        // Only the first event naming the portal acts.
        if (!portal || portal->_eventToken == 0 || e.Name().find("portal") == std::string::npos)
            return;
        if (portal->_body)
            portal->_body->GetAnimationState()->OnEvent.Remove(portal->_eventToken);
        // Zero marks the listener as spent, so an event that still reaches it returns at the check
        // above.
        portal->_eventToken = 0;
        portal->PlayBoth(portal->PortalIn);
    });
    // InAnimation and OutAnimation are the abstract keys used for broadcasting; the body reports
    // its own clip names, so the keys are looked up before comparing. An empty result matches no
    // clip.
    const std::string in = CharacterUtils::GetValueFromDictionary(InAnimation);
    const std::string out = CharacterUtils::GetValueFromDictionary(OutAnimation);
    _completeToken = body->GetAnimationState()->OnComplete.Add([self, in, out](engine::TrackEntry* entry) {
        Portal* portal = self.Get();
        if (!portal)
            return;
        const std::string& name = entry->AnimationName();
        if (!in.empty() && name == in)
        {
            // The completion listener stays on here, because it still has to catch the end of the
            // walk-out clip that PortalDelay sends.
            portal->StartRoutine("portalDelay", portal->PortalDelay());
        }
        else if (!out.empty() && name == out)
        {
            if (PlayerCharacter* p = PlayerCharacter::Instance())
                p->SetTransition(Transition::PlayerIdle);
            if (portal->_body)
                portal->_body->GetAnimationState()->OnComplete.Remove(portal->_completeToken);
            portal->_completeToken = 0;
        }
    });
}

void Portal::StopListening()
{
    if (_body && _body->GetAnimationState())
    {
        _body->GetAnimationState()->OnEvent.Remove(_eventToken);
        _body->GetAnimationState()->OnComplete.Remove(_completeToken);
    }
    _eventToken = _completeToken = 0;
    _body = nullptr;
}

engine::Routine Portal::PortalDelay()
{
    // Waiting a frame takes the move out of the completion callback that started this routine.
    co_await engine::NextFrame();
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (VerticeMovementMap* map = MapToSet.Get())
    {
        if (InputController* input = InputController::Instance())
            input->CurrentMap = map;
        // Edge and vertice are optional and keep the map's old values when unset, while
        // PlayerCurrentT is overwritten whenever there is a map.
        if (EdgeToSet)
            map->CurrentPlayerEdge = EdgeToSet->EdgeI;
        if (VerticeToSet)
            map->CurrentPlayerVertice = VerticeToSet->VerticeI;
        map->PlayerCurrentT = EdgeTToSet;
    }
    if (p && VerticeToSet && p->Transform)
    {
        if (Turn)
        {
            p->SwitchScaling();
            p->Transform->SetLocalRotation(VerticeToSet->GetTransform()->localRotation());
        }
        // The camera stays: what shows of the arrival is the scene's business.
        p->Transform->SetPosition(VerticeToSet->GetTransform()->position());
    }
    // The partner opens with its own PortalOut clip one second after the move, and the walk-out
    // key goes to the body right after; its completion is what the listener from ListenToBody
    // waits for.
    co_await engine::WaitForSeconds(1.0);
    if (Portal* next = NextPortal.Get())
        next->PlayBoth(next->PortalOut, 0.0f);
    Broadcast(OutAnimation, false);
}

} // namespace location4
