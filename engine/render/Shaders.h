#pragma once
#include <string>

// GLSL sources of the GL backend. They are written for GLSL ES 3.00 as well
// as GLSL 3.30: only the version line that GlShader puts in front differs.

namespace engine::shaders {

// Meshes lit by one directional light with ambient light and an optional shadow map.
inline constexpr const char* kLitVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aUvTransform;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLightSpace;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vUv = aUv * aUvTransform.xy + aUvTransform.zw;
  vColor = aColor;
  vLightSpace = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLitFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLightSpace;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uShadowMode;
uniform float uShadowTexel;
uniform int uCutout;
layout(location = 0) out vec4 fragColor;

float Lit(float ndotl) {
  if (uShadowMode == 0) return 1.0;
  vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  p.z -= mix(0.002, 0.0005, ndotl);
  if (uShadowMode == 1) return texture(uShadowMap, p);
  float sum = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y) sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z));
  return sum / 9.0;
}

void main() {
  vec4 base = texture(uTexture, vUv) * vColor;
  if (uCutout == 1 && base.a < 0.5) discard;
  float ndotl = max(dot(normalize(vNormal), -uLightDirection), 0.0);
  float light = ndotl > 0.0 ? ndotl * Lit(ndotl) : 0.0;
  fragColor = vec4(base.rgb * (uAmbient + uLightColor * light), base.a);
}
)";

// Depth only, from the light, for the shadow map.
inline constexpr const char* kDepthVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
  gl_Position = uLightViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kDepthFragment = R"(
precision highp float;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Unlit, textured, coloured triangles: lines, particles and widgets. Each
// vertex names which of the draw's textures it samples (see UnlitFragment).
inline constexpr const char* kUnlitVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSlot;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
flat out int vSlot;
void main() {
  vUv = aUv;
  vColor = aColor;
  vSlot = int(aSlot + 0.5);
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// The unlit fragment shader for draws binding `slots` textures, uTexture0 to
// uTextureN. GLSL 3.30 and ES 3.00 index sampler arrays with constants only,
// so every texture is sampled (in uniform control flow, keeping mipmap
// selection sound) and the vertex's slot picks one; draws of one texture use
// the one-slot shader and sample once.
inline std::string UnlitFragment(int slots) {
  std::string s = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
flat in int vSlot;
)";
  for (int i = 0; i < slots; ++i) s += "uniform sampler2D uTexture" + std::to_string(i) + ";\n";
  s += "layout(location = 0) out vec4 fragColor;\nvoid main() {\n";
  if (slots == 1) {
    s += "  vec4 t = texture(uTexture0, vUv);\n";
  } else {
    s += "  vec4 t = vec4(0.0);\n";
    for (int i = 0; i < slots; ++i) {
      const std::string n = std::to_string(i);
      s += "  t += texture(uTexture" + n + ", vUv) * float(vSlot == " + n + ");\n";
    }
  }
  s += "  fragColor = t * vColor;\n}\n";
  return s;
}

}  // namespace engine::shaders
