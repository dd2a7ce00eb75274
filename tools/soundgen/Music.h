#pragma once
// The music: short stereo tracks (interleaved) that loop seamlessly. Every note is rendered on its
// own and added into the loop buffer with wrap-around, so tails that ring past the end sound at
// the start, and the last sample runs into the first without a click.
#include "Synth.h"

namespace ragduel::tools::soundgen {

constexpr double MusicRate = 22050.0;  // Hz

Samples FightTrack();     // 144 BPM chiptune, 12 bars (20 s)
Samples FightTrackTwo();  // the same tempo and length in D minor
Samples LobbyTrack();     // 90 BPM ambient, 8 bars (21.3 s)

}  // namespace ragduel::tools::soundgen
