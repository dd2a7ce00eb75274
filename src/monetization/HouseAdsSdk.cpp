/*
 * Simulates an ad-mediation SDK with coroutines that wait in real time and then raise callbacks.
 * The public calls change the shared State at once and start a flow for the delayed answer; each
 * flow holds its own shared_ptr to the State and gives up after a wait if `alive` has turned
 * false. A unit moves from `loading` to `loaded` to `showing`, and each move is made before the
 * callbacks for it run, so a handler may start the next load or show directly.
 */
#include "monetization/HouseAdsSdk.h"

#include <functional>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

namespace ragduel::monetization {

using UnitKey = std::pair<AdFormat, std::string>;

struct HouseAdsSdk::State {
  // The generator is seeded once, here: changing the seed later through Settings() does not affect
  // the draws.
  explicit State(HouseAdsSettings s) : settings(s), random(s.seed) {}

  MediationAdCallbacks& For(AdFormat format) { return callbacks[format == AdFormat::Rewarded ? 1 : 0]; }

  HouseAdsSettings settings;
  engine::Random random;
  std::string sdkKey;
  bool alive = true;  // false once the SDK object is gone: waiting flows end without callbacks
  bool initializing = false;
  bool initialized = false;
  engine::Event<> onSdkInitialized;
  MediationAdCallbacks callbacks[2];
  std::set<UnitKey> loading;
  std::set<UnitKey> loaded;  // at most one ad per unit
  struct Showing {
    AdFormat format;
    std::string unitId;
    bool closeRequested = false;
  };
  // Engaged from the accepted ShowAd call until just before the closing callbacks, so it also
  // covers the frame before OnAdDisplayed.
  std::optional<Showing> showing;
};

namespace {

using State = HouseAdsSdk::State;

// Always resumes at a later frame update, then once `seconds` of real time have passed since the call.
engine::Task<> WaitRealtime(double seconds) {
  // Fixed before the frame wait, so that frame counts: a 0.5 s wait called at 10.0 ends at the
  // first update at or after 10.5.
  const double end = engine::Time::Now() + seconds;
  co_await engine::NextFrame();
  std::function<bool()> arrived = [end] { return engine::Time::Now() >= end; };  // named: see ShowFlow
  co_await engine::WaitUntil(arrived);
}

engine::Task<> InitializeFlow(std::shared_ptr<State> state) {
  co_await WaitRealtime(state->settings.initializeSeconds);
  if (!state->alive) co_return;
  // Both flags change before the event, so a handler that asks IsInitialized() gets true.
  state->initializing = false;
  state->initialized = true;
  state->onSdkInitialized.Invoke();
}

// The unit id is taken by value because the caller's string may be gone when the flow resumes.
engine::Task<> LoadFlow(std::shared_ptr<State> state, AdFormat format, std::string unitId) {
  co_await WaitRealtime(state->settings.loadSeconds);
  if (!state->alive) co_return;
  const UnitKey key{format, unitId};
  // Cleared before answering; otherwise a retry from inside OnAdLoadFailed would be ignored as a
  // duplicate.
  state->loading.erase(key);
  // Initialization is checked when the load answers, not when it is requested: with the default
  // times, a load requested together with InitializeSdk can still fill.
  bool filled = state->initialized && !unitId.empty();
  if (filled && state->settings.failLoads > 0) {
    --state->settings.failLoads;
    filled = false;
  }
  // A rate of 1 or more draws nothing and leaves the generator where it was. At 0.25, a draw of
  // 0.2 fills and one of 0.3 does not.
  if (filled && state->settings.fillRate < 1.0f) filled = state->random.Value() < state->settings.fillRate;
  if (filled) {
    state->loaded.insert(key);
    state->For(format).OnAdLoaded.Invoke(unitId);
  } else {
    state->For(format).OnAdLoadFailed.Invoke(unitId);
  }
}

engine::Task<> ShowFlow(std::shared_ptr<State> state, AdFormat format, std::string unitId, bool displays) {
  co_await engine::NextFrame();
  if (!state->alive) co_return;
  auto& callbacks = state->For(format);
  if (!displays) {
    callbacks.OnAdDisplayFailed.Invoke(unitId);
    co_return;
  }
  callbacks.OnAdDisplayed.Invoke(unitId);
  // Counted from after the OnAdDisplayed handlers, and adSeconds is read only here, so a later
  // change leaves the current ad's length alone.
  const double end = engine::Time::Now() + state->settings.adSeconds;
  // Named, not a temporary inside the co_await: GCC 12 destroys a closure temporary of a co_await
  // expression twice, which would release a captured shared_ptr twice.
  std::function<bool()> ended = [state, end] {
    return !state->alive || state->showing->closeRequested || engine::Time::Now() >= end;
  };
  co_await engine::WaitUntil(ended);
  if (!state->alive) co_return;
  // Read before reset() destroys the flag. A close request wins even when the time has run out in
  // the same frame, so no reward is given then.
  const bool watchedToEnd = !state->showing->closeRequested;
  state->showing.reset();
  if (watchedToEnd && format == AdFormat::Rewarded) callbacks.OnAdReceivedReward.Invoke(unitId);
  callbacks.OnAdHidden.Invoke(unitId);
}

}  // namespace

HouseAdsSdk::HouseAdsSdk(HouseAdsSettings settings) : _state(std::make_shared<State>(settings)) {}

HouseAdsSdk::~HouseAdsSdk() { _state->alive = false; }

void HouseAdsSdk::SetSdkKey(std::string_view sdkKey) { _state->sdkKey = sdkKey; }

void HouseAdsSdk::InitializeSdk() {
  if (_state->initialized || _state->initializing) return;
  // Neither flag is set here, so a later call can still initialize once a key has been given.
  if (_state->sdkKey.empty()) {
    engine::Log::Error("ads", "Ad SDK key is empty: advertisements are off");
    return;
  }
  _state->initializing = true;
  InitializeFlow(_state).Forget();
}

engine::Event<>& HouseAdsSdk::OnSdkInitialized() { return _state->onSdkInitialized; }

MediationAdCallbacks& HouseAdsSdk::Callbacks(AdFormat format) { return _state->For(format); }

void HouseAdsSdk::LoadAd(AdFormat format, const std::string& unitId) {
  const UnitKey key{format, unitId};
  if (_state->loaded.contains(key) || !_state->loading.insert(key).second) return;  // one ad per unit
  LoadFlow(_state, format, unitId).Forget();
}

bool HouseAdsSdk::IsAdReady(AdFormat format, const std::string& unitId) const {
  return _state->loaded.contains({format, unitId});
}

void HouseAdsSdk::ShowAd(AdFormat format, const std::string& unitId) {
  // Decided now, so a second show in the same frame sees the first ad on screen.
  bool displays = !_state->showing && _state->loaded.erase({format, unitId}) > 0;
  if (displays && _state->settings.failShows > 0) {
    --_state->settings.failShows;
    displays = false;
  }
  if (displays) _state->showing = State::Showing{format, unitId};
  ShowFlow(_state, format, unitId, displays).Forget();
}

void HouseAdsSdk::Close() {
  if (_state->showing) _state->showing->closeRequested = true;
}

void HouseAdsSdk::Click() {
  // Raised inside this call; the ad stays on screen and its countdown goes on.
  if (_state->showing) _state->For(_state->showing->format).OnAdClicked.Invoke(_state->showing->unitId);
}

bool HouseAdsSdk::IsShowing() const { return _state->showing.has_value(); }

bool HouseAdsSdk::IsInitialized() const { return _state->initialized; }

HouseAdsSettings& HouseAdsSdk::Settings() { return _state->settings; }

}  // namespace ragduel::monetization
