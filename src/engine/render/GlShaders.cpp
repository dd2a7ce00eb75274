/*
 * Holds the GLSL text for lit surfaces, depth-only drawing, screen-space UI and particles, as
 * vertex and fragment pairs. The out variables of a vertex stage must match the in variables of
 * its fragment stage by name and type, or the pair does not link. Attribute locations are fixed in
 * the text, so the vertex buffers have to be laid out to suit them, and uniform names must match
 * the strings passed to GlShader::Set().
 */
#include "engine/render/GlShaders.h"

namespace ragduel::engine::render::shaders {

// Locations 0, 1 and 2 are the position, normal and uv that GpuCache uploads for a mesh. The
// interpolated normal is no longer unit length, so the fragment stage normalizes it again.
const char* const LitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLightClip;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  // The inverse transpose keeps normals perpendicular under non-uniform scale (stretched limbs).
  vNormal = mat3(transpose(inverse(uModel))) * aNormal;
  vUv = aUv;
  vLightClip = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

const char* const LitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightClip;
uniform vec4 uColor;
uniform vec3 uEmission;  // the renderer's own glow, added after lighting
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;  // metres from the camera: fog starts, fog is complete
out vec4 fragColor;

// Percentage-closer filtering: 16 taps of the hardware's bilinear depth comparison on a rotated
// grid soften the shadow edge over about four texels.
float Lit(vec3 normal, vec3 toLight) {
  if (uShadows == 0) return 1.0;
  vec3 p = vLightClip.xyz / vLightClip.w * 0.5 + 0.5;
  if (p.z >= 1.0 || any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0)))) return 1.0;
  float slope = 1.0 - clamp(dot(normal, toLight), 0.0, 1.0);
  float bias = 0.0006 + 0.0025 * slope;
  float sum = 0.0;
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) {
      vec2 offset = (vec2(x, y) - 1.5) * 1.25;
      offset = vec2(offset.x * 0.94 - offset.y * 0.34, offset.x * 0.34 + offset.y * 0.94);
      sum += texture(uShadowMap, vec3(p.xy + offset * uShadowTexel, p.z - bias));
    }
  return sum / 16.0;
}

void main() {
  vec3 normal = normalize(vNormal);
  if (!gl_FrontFacing) normal = -normal;
  vec4 base = uColor * texture(uTexture, vUv);
  vec3 toLight = -uLightDirection;
  vec3 toCamera = normalize(uCameraPosition - vWorld);
  float diffuse = max(dot(normal, toLight), 0.0);
  float light = mix(1.0, Lit(normal, toLight), uShadowStrength);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5);
  vec3 halfway = normalize(toLight + toCamera);
  float specular = pow(max(dot(normal, halfway), 0.0), 40.0) * 0.18 * diffuse;
  // A faint rim keeps silhouettes readable against a dark background.
  float rim = pow(1.0 - max(dot(normal, toCamera), 0.0), 3.0) * 0.22;
  vec3 color = base.rgb * (ambient + uLightColor * diffuse * light) + uLightColor * specular * light +
               ambient * rim + uEmission;
  float fog = smoothstep(uFogRange.x, uFogRange.y, length(uCameraPosition - vWorld));
  fragColor = vec4(mix(color, uFogColor, fog), base.a);
}
)";

// Reads only location 0, so it can draw the same vertex arrays as LitVertex. It needs the same
// uModel and uLightViewProjection as the lit pass, or the depths compared there would not belong
// to the same points.
const char* const DepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

// Writes no colour; the depth of each fragment is stored without any shader output.
const char* const DepthFragment = R"(#version 330 core
void main() {}
)";

// Maps pixels to clip space and flips y. On an 800 by 600 screen (0, 0) becomes (-1, 1), (400,
// 300) becomes (0, 0) and (800, 600) becomes (1, -1).
const char* const UiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;  // screen pixels, y down
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0, 0.0, 1.0);
}
)";

// The texture multiplies the vertex colour, so a white texel leaves that colour unchanged.
const char* const UiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// There is no model matrix because ParticleDrawList already places the corners in world space. The
// locations follow the field order of its ParticleVertex.
const char* const ParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;  // world, metres: the quad is already camera-facing
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A soft round sprite: a bright core inside a glow that fades to nothing at the inscribed circle,
// so a square quad reads as a glowing dot. Blended additively, so the output is premultiplied by the alpha.
const char* const ParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r = length(vUv * 2.0 - 1.0);
  float glow = 1.0 - smoothstep(0.0, 1.0, r);
  float core = 1.0 - smoothstep(0.15, 0.45, r);
  float a = vColor.a * clamp(glow * 0.7 + core, 0.0, 1.0);
  if (a <= 0.0) discard;
  fragColor = vec4(vColor.rgb * a, a);
}
)";

}  // namespace ragduel::engine::render::shaders
