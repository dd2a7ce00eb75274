#pragma once
// The sound module in one include: clips, sources, the listener and the audio system.
#include "engine/sound/AudioClip.h"
#include "engine/sound/AudioListener.h"
#include "engine/sound/AudioSource.h"
#include "engine/sound/AudioSystem.h"
#include "engine/sound/WavRecorder.h"
