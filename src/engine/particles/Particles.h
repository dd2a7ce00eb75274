#pragma once
// The public face of engine/particles.
#include "engine/particles/ColorGradient.h"
#include "engine/particles/ParticleSystem.h"
