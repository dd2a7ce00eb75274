#pragma once
// Which volume setting a source follows besides the master volume.

namespace ragduel::engine::sound {

enum class SoundGroup { Effects, Music };

}  // namespace ragduel::engine::sound
