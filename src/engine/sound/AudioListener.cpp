#include "engine/sound/AudioListener.h"

#include <algorithm>
#include <vector>

namespace ragduel::engine::sound {
namespace {

// Enabled listeners of this thread in the order they were enabled; not owned.
thread_local std::vector<AudioListener*> enabledListeners;

}  // namespace

AudioListener::~AudioListener() { std::erase(enabledListeners, this); }

AudioListener* AudioListener::Active() { return enabledListeners.empty() ? nullptr : enabledListeners.front(); }

void AudioListener::OnEnable() { enabledListeners.push_back(this); }

void AudioListener::OnDisable() { std::erase(enabledListeners, this); }

}  // namespace ragduel::engine::sound
