#pragma once
// SingleAudioOperation: plays one SingleAudioData on the player's source.
//   Execute  stores the data and loads the clip through the asset manager (asynchronous); Play
//            waits for it. A clip that failed to load makes Play a no-op (no callback).
//            A non-reusable clip is revoked after every use: when stopped and when it ends by itself.
//   Play     restarts a playback under way (its Stop runs without being awaited), fades in or sets
//            the volume, draws the pitch, starts the source and completes when the sound ends by
//            itself (callback true) or is stopped.
//   Stop     fades out along the curve, stops the source, raises the callback with false and, for a
//            non-reusable record, revokes the clip (unloaded for every user of the contract).
//            A restart during the fade-out ends the fade and leaves the new playback (its source,
//            volume and clip) alone; the stopped playback still reports false.
//            A Stop before the clip has arrived (or while a Play has not started yet) cancels the
//            waiting Play: it never starts, and the callback says false once.
//   Abort    revokes a non-reusable clip and forgets the data; a playback goes on.
#include <memory>

#include "assets/AssetsManager.h"
#include "audio/AudioOperation.h"
#include "engine/di/Injectable.h"

namespace ragduel::audio {

class SingleAudioOperation final : public AudioOperation, public engine::di::Injectable<SingleAudioOperation> {
 public:
  void Construct(assets::AssetsManager& assetsManager) { _assetsManager = &assetsManager; }

  engine::Task<> Play() override;
  engine::Task<> Stop() override;
  void Execute(attributes::IData* data) override;
  void Abort() override;

  const std::shared_ptr<SingleAudioData>& Data() const { return _singleAudioData; }

 private:
  engine::Task<> LoadClip(std::shared_ptr<SingleAudioData> data);
  engine::Task<> FadeIn(std::uint64_t generation);
  void RevokeUnlessReusable();

  assets::AssetsManager* _assetsManager = nullptr;  // a shared instance of the container
  std::shared_ptr<SingleAudioData> _singleAudioData;
  std::shared_ptr<engine::sound::AudioClip> _clip;  // the loaded clip; null until in or when it failed
  bool _hasClip = false;                            // the clip arrived (false when its load failed)
};

}  // namespace ragduel::audio
