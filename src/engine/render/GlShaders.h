#pragma once
// GLSL sources of the GL renderer (GLSL 330 core). Colours are linear; the colour target is sRGB,
// so the hardware encodes on write and blends in linear light.
namespace ragduel::engine::render::shaders {

extern const char* const LitVertex;
extern const char* const LitFragment;
extern const char* const DepthVertex;
extern const char* const DepthFragment;
extern const char* const UiVertex;
extern const char* const UiFragment;
extern const char* const ParticleVertex;
extern const char* const ParticleFragment;

}  // namespace ragduel::engine::render::shaders
