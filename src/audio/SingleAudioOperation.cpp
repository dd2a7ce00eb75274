#include "audio/SingleAudioOperation.h"

#include "engine/core/Time.h"

namespace ragduel::audio {

void SingleAudioOperation::Execute(attributes::IData* data) {
  auto record = Accept<SingleAudioData>(data);
  if (!record) return;
  _singleAudioData = record;
  LoadClip(std::move(record)).Forget();
}

engine::Task<> SingleAudioOperation::LoadClip(std::shared_ptr<SingleAudioData> data) {
  auto keep = shared_from_this();
  auto clip = co_await _assetsManager->GetAsset<engine::sound::AudioClip>(data->AudioClipContract());
  if (data != _singleAudioData) co_return;  // aborted (or handed other data) meanwhile
  _clip = clip;
  if (auto* source = Source(); source && clip) source->SetClip(std::move(clip));
  _hasClip = Source() && Source()->Clip();
  _isExecuting = true;
}

void SingleAudioOperation::Abort() {
  RevokeUnlessReusable();
  _singleAudioData = nullptr;
  _clip = nullptr;
  _hasClip = false;
  Clear();
}

void SingleAudioOperation::RevokeUnlessReusable() {
  if (_singleAudioData && !_singleAudioData->Reusable())
    _assetsManager->RevokeAsset(_singleAudioData->AudioClipContract());
}

engine::Task<> SingleAudioOperation::Play() {
  auto keep = shared_from_this();
  const std::uint64_t ticket = TakeTicket();
  auto startable = [this, ticket] { return _isExecuting || Cancelled(ticket); };
  ++_waitingPlays;
  co_await engine::WaitUntil(startable);
  --_waitingPlays;
  if (Cancelled(ticket)) co_return;  // stopped before it could start: the Stop has reported it
  auto data = _singleAudioData;
  auto* source = Source();
  if (!data || !source || !_hasClip) co_return;
  if (_isPlayed) Stop().Forget();
  // Variants of one sound share their source: each puts its own clip back before it plays.
  if (_clip && source->Clip() != _clip) source->SetClip(_clip);
  const std::uint64_t generation = ++_playback;
  _isPlayed = true;
  _isPaused = false;
  if (data->FadeInTime() > 0.0f)
    FadeIn(generation).Forget();
  else
    source->SetVolume(data->Volume());
  source->SetPitch(data->DrawPitch());
  source->SetLoop(data->Loop());
  source->Play();
  auto sounding = [this, generation] { return Sounding(generation); };
  co_await engine::WaitWhile(sounding);
  if (generation != _playback || !_isPlayed) co_return;  // restarted or stopped meanwhile
  _isPlayed = false;
  Raise(true);
  // Used up as much as a stopped one: a non-reusable clip is not kept loaded after it ends either.
  if (generation == _playback && !_isPlayed) RevokeUnlessReusable();
}

engine::Task<> SingleAudioOperation::FadeIn(std::uint64_t generation) {
  auto keep = shared_from_this();
  const auto data = _singleAudioData;
  const float duration = data->FadeInTime();
  float t = 0.0f;
  while (Source() && t < duration && _isPlayed && generation == _playback) {
    Source()->SetVolume(data->Volume() * data->FadeInCurve().Evaluate(t / duration));
    t += engine::Time::DeltaTime();
    co_await engine::NextFrame();
  }
  // A stop ended the fade early: its fade-out owns the volume now.
  if (Source() && _isPlayed && generation == _playback) Source()->SetVolume(data->Volume());
}

engine::Task<> SingleAudioOperation::Stop() {
  auto keep = shared_from_this();
  auto data = _singleAudioData;
  if (!_isExecuting || !_isPlayed || !data) {
    CancelWaitingPlays();
    co_return;
  }
  _cancelledThrough = _tickets;  // a Play still waiting goes with this playback
  _isPlayed = false;
  const std::uint64_t generation = _playback;
  if (data->FadeOutTime() > 0.0f) {
    const float duration = data->FadeOutTime();
    float t = 0.0f;
    while (Source() && t < duration && !_isPlayed) {
      Source()->SetVolume(data->Volume() * data->FadeOutCurve().Evaluate(t / duration));
      t += engine::Time::DeltaTime();
      co_await engine::NextFrame();
    }
  }
  const bool restarted = generation != _playback;
  if (!restarted) {
    if (auto* source = Source()) {
      source->SetVolume(data->FadeOutTime() > 0.0f ? 0.0f : source->Volume());
      source->Stop();
    }
  }
  Raise(false);
  if (!restarted) RevokeUnlessReusable();
}

}  // namespace ragduel::audio
