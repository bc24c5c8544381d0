// GLSL ES 3.00 sources of the back end's programs; WebGL2 accepts them unchanged.
#pragma once

namespace engine::gles3 {

// Holds the GLSL text of two vertex stages and three fragment stages, matched by the names of
// their in and out variables. MeshVertex passes vNormal and vUv to LitFragment or UnlitFragment;
// ParticleVertex passes vCorner and vColor to ParticleFragment. Renaming or retyping such a
// variable on one side alone breaks linking of that pair. The version directive has to stay at the
// very start of each string, so no line break may come before it.
inline constexpr const char* MeshVertex = R"(#version 300 es
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

// Half-Lambert wrap keeps the side away from the light soft instead of black.
inline constexpr const char* LitFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform float uTextured;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 base = uColor * mix(vec4(1.0), texture(uTexture, vUv), uTextured);
    float wrap = dot(normalize(vNormal), uLightDirection) * 0.5 + 0.5;
    vec3 light = uAmbient + uLightColor * (wrap * wrap);
    fragColor = vec4(min(base.rgb * light, vec3(1.0)), base.a);
}
)";

// uTextured works as a blend factor: at 0 the mix yields white and uColor stands alone, at 1
// uColor is multiplied by the texel.
inline constexpr const char* UnlitFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform float uTextured;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = uColor * mix(vec4(1.0), texture(uTexture, vUv), uTextured);
}
)";

inline constexpr const char* ParticleVertex = R"(#version 300 es
in vec3 aPosition;
in vec2 aCorner;
in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A round, soft-edged spot in each quad.
inline constexpr const char* ParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float edge = 1.0 - smoothstep(0.6, 1.0, length(vCorner));
    if (edge <= 0.0) {
        discard;
    }
    fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

} // namespace engine::gles3
