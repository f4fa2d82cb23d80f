// GlShaders: the renderer's GLSL 3.30 sources. Lighting is done per vertex (the art is
// flat-shaded, so a vertex normal is its face's normal; organic shapes at high quality
// bring smooth normals instead) and the fragment stage only looks up the shadow, draws
// the body/tattoo patterns and the water line — cheap enough for software GL.
#pragma once

namespace wk::shaders {

// What every mesh vertex program reads: attribute locations 0 position, 1 normal,
// 2 colour, 3 uv, 4..7 model matrix columns, 8 tint, 9 pattern (body id, tattoo id,
// tattoo scale, tattoo shade; all /255), and the scene's camera, sun, lights and fog, with
// the fog and point-light sums both vertex programs work out.
// Static meshes take 4..9 per instance; the CPU-built batch takes 9 per vertex and leaves
// 4..8 at constant identity / white. The renderer puts this in front of kMeshVertex and
// kLitVertex.
inline constexpr const char* kMeshInputs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aM0;
layout(location = 5) in vec4 aM1;
layout(location = 6) in vec4 aM2;
layout(location = 7) in vec4 aM3;
layout(location = 8) in vec4 aTint;
layout(location = 9) in vec4 aPattern;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec3 uCamPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uPointCount;
uniform vec4 uPointPos[4];
uniform vec3 uPointColor[4];
uniform vec4 uFog;
// The fog's share at `dist` metres (uFog: start, end, density, mode 0 none, 1 linear,
// 2 exponential, 3 squared).
float FogAt(float dist) {
    if (uFog.w > 2.5) { float k = uFog.z * dist; return 1.0 - exp(-k * k); }
    if (uFog.w > 1.5) return 1.0 - exp(-uFog.z * dist);
    if (uFog.w > 0.5) return clamp((dist - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    return 0.0;
}
// `light` with the point lights' share added at world point `p` facing `n`.
vec3 AddPointLights(vec3 light, vec3 p, vec3 n) {
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPos[i].xyz - p;
        float dist = length(d);
        float fall = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
        light += uPointColor[i] * fall * fall * max(dot(n, d / max(dist, 1e-4)), 0.0);
    }
    return light;
}
)";

// The surfaces that are not plainly lit, one program each (after kMeshInputs; the
// #version line and the define come from BuildVariant): WATER, the animated translucent
// surface (SHADOWS adds the sun's shadow on it), LAVA, the glowing crust, and UNLIT, flat
// colour. Each does only its own work: software GL runs every side of a branch for every
// pixel, so one program with a branch per kind would pay for all of them everywhere.
inline constexpr const char* kMeshVertex = R"(
uniform float uTime;
uniform vec3 uFogColor;
uniform vec3 uEmission;
out vec4 vColor;
#if defined(WATER)
// Everything but the sun's shadowed share, lit, rippled and fogged, worked out per vertex:
// the surface is a fine grid, so the water's pixels stay cheap.
out vec3 vSun;
#ifdef SHADOWS
out vec3 vShadowPos;
#endif
#elif defined(LAVA)
out vec2 vFlow;
out float vFog;
#else
out vec2 vUv;
out vec4 vPattern;
out float vFog;
#endif
void main() {
    mat4 model = mat4(aM0, aM1, aM2, aM3);
    vec4 world = model * vec4(aPos, 1.0);
    vec3 toCam = uCamPos - world.xyz;
    float dist = length(toCam);
    float f = FogAt(dist);
    vec4 albedo = aColor * aTint;
#if defined(WATER)
    float w = sin(world.x * 0.45 + uTime * 1.3) * 0.5 + sin(world.z * 0.6 + uTime * 1.7) * 0.5;
    world.y += w * 0.08;
    vec3 n = normalize(vec3(-0.08 * cos(world.x * 0.45 + uTime * 1.3), 1.0, -0.08 * cos(world.z * 0.6 + uTime * 1.7)));
    vec3 amb = AddPointLights(uAmbient * (0.75 + 0.25 * n.y), world.xyz, n);
    vec3 sun = uSunColor * max(dot(n, uSunDir), 0.0);
    float spec = pow(max(dot(reflect(-uSunDir, n), toCam / dist), 0.0), 40.0);
    // Drifting ripples darken and lighten the surface; the sun catches their crests.
    float ripple = sin(world.x * 0.8 + uTime * 1.2 + sin(world.z * 0.5 + uTime * 0.7) * 1.6) *
                   sin(world.z * 0.9 - uTime * 1.0 + sin(world.x * 0.4) * 1.2);
    float crest = max(ripple, 0.0);
    crest *= crest;
    float glint = crest * crest * crest * 0.14;
    float shade = 0.93 + 0.09 * ripple;
#ifdef SHADOWS
    vec3 lit = (albedo.rgb * (amb + sun * 0.35) + uEmission) * shade;
    vSun = albedo.rgb * sun * 0.65 * shade * (1.0 - f);
    vShadowPos = (uShadowMatrix * world).xyz;
#else
    vec3 lit = (albedo.rgb * (amb + sun) + uEmission) * shade;
    vSun = vec3(0.0);
#endif
    lit += uSunColor * (spec * 0.8 + glint);
    vColor = vec4(lit * (1.0 - f) + uFogColor * f, albedo.a);
#elif defined(LAVA)
    vColor = albedo;
    vFlow = world.xz;
    vFog = f;
#else
    vColor = albedo;
    vUv = aUv;
    vPattern = aPattern * 255.0;
    vFog = f;
#endif
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec4 vColor;
uniform vec3 uFogColor;
uniform vec3 uEmission;
uniform float uTime;
out vec4 fragColor;
#if defined(WATER)
in vec3 vSun;
#ifdef SHADOWS
in vec3 vShadowPos;
uniform sampler2DShadow uShadowMap;
#endif
void main() {
    vec3 c = vColor.rgb;
#ifdef SHADOWS
    // Outside the map the look-up meets the border (depth 1), which reads as lit.
    c += vSun * texture(uShadowMap, vShadowPos);
#endif
    fragColor = vec4(c, vColor.a);
}
#elif defined(LAVA)
in vec2 vFlow;
in float vFog;
void main() {
    // A dark crust broken by bright veins that slowly flow and pulse.
    vec2 p = vFlow * 0.32 + vec2(uTime * 0.10, uTime * 0.04);
    float cells = sin(p.x * 3.1 + sin(p.y * 2.3)) * sin(p.y * 2.7 + sin(p.x * 1.9 + uTime * 0.25));
    float vein = 1.0 - smoothstep(0.0, 0.3, abs(cells));
    float pulse = 0.88 + 0.12 * sin(uTime * 1.7 + vFlow.x * 0.15 + vFlow.y * 0.1);
    vec3 crust = vColor.rgb * vec3(0.32, 0.2, 0.16);
    vec3 c = mix(crust, vec3(1.0, 0.8, 0.3), vein) * pulse + uEmission * (0.45 + 0.8 * vein);
    fragColor = vec4(mix(c, uFogColor, vFog), vColor.a);
}
#else
in vec2 vUv;
in vec4 vPattern;
in float vFog;
float Pattern(float id, vec2 uv) {  // id = pattern id + 1; 0 none, 1 plain
    if (id < 1.5) return 0.0;
    if (id < 2.5) return step(0.55, fract(uv.x * 3.0 + uv.y * 0.6));
    if (id < 3.5) { vec2 c = fract(uv * vec2(4.0, 5.0)) - 0.5; return 1.0 - step(0.2, length(c)); }
    if (id < 4.5) return step(0.82, fract(uv.x * 1.6 + abs(uv.y - 0.5) * 2.0));
    return step(0.35, sin(uv.x * 3.1 + sin(uv.y * 4.0)) * sin(uv.y * 2.3 + uv.x));
}
void main() {
    vec3 c = vColor.rgb;
    if (vPattern.x > 0.5) c *= 1.0 - 0.3 * Pattern(vPattern.x, vUv);
    if (vPattern.y > 0.5) {
        float m = Pattern(vPattern.y, vUv * max(vPattern.z / 32.0, 0.05));
        c = mix(c, vec3(vPattern.w / 255.0), m * 0.85);
    }
    fragColor = vec4(mix(c, uFogColor, vFog), vColor.a);
}
#endif
)";

// The everyday lit shader: everything but the sun's shadowed share is worked out per
// vertex, fog included, so the fragment stage has almost nothing to do. Built in
// variants: SHADOWS adds the shadow-map look-up (SOFT_SHADOWS spreads it over four
// places), PATTERNS the body and tattoo patterns, UNDERWATER the tint below a water
// surface; a surface that receives no shadow is drawn without SHADOWS, one that reaches
// no water without UNDERWATER.
// Sources start after the #version line, which GlProgram adds with the variant's defines.
inline constexpr const char* kLitVertex = R"(
uniform vec3 uFogColor;
uniform vec3 uEmission;
// Up to two water surfaces: their extent (min x, min z, max x, max z) and height. Below
// one, a surface turns towards uUnderwater with depth, so what stands in the water reads as
// submerged through the translucent surface drawn over it.
uniform int uWaterCount;
uniform vec4 uWaterRect[2];
uniform float uWaterLevel[2];
uniform vec3 uUnderwater;
out vec4 vBase;
#ifdef UNDERWATER
out float vDepth;  // metres below the water surface over this point (negative: none)
out vec3 vWater;   // the colour a submerged surface turns towards, lit and fogged
#endif
#ifdef SHADOWS
out vec3 vSun;
out vec3 vShadowPos;
#endif
#ifdef PATTERNS
out vec2 vUv;
out vec4 vPattern;
out float vLight;
#endif
void main() {
    mat4 model = mat4(aM0, aM1, aM2, aM3);
    vec4 world = model * vec4(aPos, 1.0);
    // Normals go through the inverse transpose; for a rotation with a scale per axis that is
    // the model's own columns with the normal divided by each axis' scale squared, so a rock
    // stretched into a pillar keeps sides that face sideways.
    mat3 m3 = mat3(model);
    vec3 n = normalize(m3 * (aNormal / vec3(dot(m3[0], m3[0]), dot(m3[1], m3[1]), dot(m3[2], m3[2]))));
    gl_Position = uViewProj * world;
    vec4 albedo = aColor * aTint;
    vec3 amb = AddPointLights(uAmbient * (0.75 + 0.25 * n.y), world.xyz, n);
    vec3 sun = uSunColor * max(dot(n, uSunDir), 0.0);
    float dist = length(uCamPos - world.xyz);
    float f = FogAt(dist);
#ifdef UNDERWATER
    // Depth is linear across a triangle, so the surface line is found per pixel exactly.
    vDepth = -1.0;
    for (int i = 0; i < uWaterCount; ++i) {
        vec4 r = uWaterRect[i];
        if (world.x > r.x && world.z > r.y && world.x < r.z && world.z < r.w) vDepth = max(vDepth, uWaterLevel[i] - world.y);
    }
    vWater = uUnderwater * (uAmbient + uSunColor * max(uSunDir.y, 0.0)) * (1.0 - f) + uFogColor * f;
#endif
#ifdef SHADOWS
    vBase = vec4((albedo.rgb * (amb + sun * 0.35) + uEmission) * (1.0 - f) + uFogColor * f, albedo.a);
    vSun = albedo.rgb * sun * (0.65 * (1.0 - f));
    vShadowPos = (uShadowMatrix * world).xyz;
#else
    vBase = vec4((albedo.rgb * (amb + sun) + uEmission) * (1.0 - f) + uFogColor * f, albedo.a);
#endif
#ifdef PATTERNS
    vUv = aUv;
    vPattern = aPattern * 255.0;
    vLight = dot(amb + sun, vec3(0.3, 0.59, 0.11)) * (1.0 - f);
#endif
}
)";

inline constexpr const char* kLitFragment = R"(
#ifdef GL_ARB_derivative_control
#extension GL_ARB_derivative_control : enable
#endif
in vec4 vBase;
#ifdef UNDERWATER
in float vDepth;
in vec3 vWater;
#endif
#ifdef SHADOWS
in vec3 vSun;
in vec3 vShadowPos;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
#endif
#ifdef PATTERNS
in vec2 vUv;
in vec4 vPattern;
in float vLight;
#endif
out vec4 fragColor;
#ifdef PATTERNS
float Pattern(float id, vec2 uv) {  // id = pattern id + 1; 0 none, 1 plain
    if (id < 1.5) return 0.0;
    if (id < 2.5) return step(0.55, fract(uv.x * 3.0 + uv.y * 0.6));
    if (id < 3.5) { vec2 c = fract(uv * vec2(4.0, 5.0)) - 0.5; return 1.0 - step(0.2, length(c)); }
    if (id < 4.5) return step(0.82, fract(uv.x * 1.6 + abs(uv.y - 0.5) * 2.0));
    return step(0.35, sin(uv.x * 3.1 + sin(uv.y * 4.0)) * sin(uv.y * 2.3 + uv.x));
}
#endif
void main() {
    vec3 c = vBase.rgb;
#ifdef SHADOWS
    // No branches: software GL runs both sides of one for every pixel. Outside the map the
    // look-up meets the border (depth 1), which reads as lit.
#ifdef SOFT_SHADOWS
#ifdef GL_ARB_derivative_control
    // One filtered look-up per pixel, at one of four places a texel apart across the 2x2
    // block GL shades together; the block's four results are then averaged through fine
    // derivatives (the row's pair first, then the two rows). Every pixel reads as four
    // look-ups at the cost of one, with no pattern left from pixel to pixel. Each step
    // takes its sign from the derivative of the pixel's own parity, so it holds whichever
    // way the driver takes its differences and wherever its blocks start.
    vec2 q = mod(floor(gl_FragCoord.xy), 2.0);
    vec2 side = q * 2.0 - 1.0;
    float s = texture(uShadowMap, vShadowPos + vec3(uShadowTexel * 0.85 * side, 0.0));
    s -= 0.5 * side.x * dFdxFine(q.x) * dFdxFine(s);
    s -= 0.5 * side.y * dFdyFine(q.y) * dFdyFine(s);
#else
    // Without fine derivatives: two look-ups across a diagonal that flips from pixel to
    // pixel, so neighbouring pixels sample four places between them.
    float flip = mod(floor(gl_FragCoord.x) + floor(gl_FragCoord.y), 2.0) * 2.0 - 1.0;
    vec3 t = vec3(uShadowTexel * vec2(0.85, 0.85 * flip), 0.0);
    float s = 0.5 * (texture(uShadowMap, vShadowPos - t) + texture(uShadowMap, vShadowPos + t));
#endif
#else
    float s = texture(uShadowMap, vShadowPos);
#endif
    c += vSun * s;
#endif
#ifdef PATTERNS
    if (vPattern.x > 1.5) c *= 1.0 - 0.3 * Pattern(vPattern.x, vUv);
    if (vPattern.y > 1.5) c = mix(c, vec3(vPattern.w / 255.0) * vLight, 0.85 * Pattern(vPattern.y, vUv * max(vPattern.z / 32.0, 0.05)));
#endif
#ifdef UNDERWATER
    // Under water: a clear step at the surface line, deeper colour further down.
    c = mix(c, vWater, step(0.0, vDepth) * min(0.35 + vDepth * 0.9, 0.92));
#endif
    fragColor = vec4(c, vBase.a);
}
)";

inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 4) in vec4 aM0;
layout(location = 5) in vec4 aM1;
layout(location = 6) in vec4 aM2;
layout(location = 7) in vec4 aM3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * mat4(aM0, aM1, aM2, aM3) * vec4(aPos, 1.0); }
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
out vec3 vRay;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    // The view ray is linear across the screen, so it is worked out at the three corners only.
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vRay = far.xyz / far.w - uCamPos;
    gl_Position = vec4(p, 0.999, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunOn;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vRay);
    float h = dir.y;
    // One root and one blend for either half: software GL works out both sides of a choice.
    vec3 c = mix(uHorizon, h > 0.0 ? uTop : uBottom, sqrt(abs(h)));
    float d = max(dot(dir, uSunDir), 0.0);
    float d2 = d * d, d8 = d2 * d2 * d2 * d2;
    c += uSunOn * uSunColor * (smoothstep(0.9990, 0.9995, d) + d8 * d8 * d8 * 0.25);
    fragColor = vec4(c, 1.0);
}
)";

// Edge smoothing over the finished scene, at its own size (fast approximate
// anti-aliasing, cut down for software GL): the luma gradient through a pixel gives the
// edge's direction, and where the contrast is high the pixel is blended with its two
// neighbours along the edge — across its stair-steps, never across the edge itself. Drawn
// as one triangle covering the target, which is the scene's size, so the pixel under
// gl_FragCoord is the scene's own.
inline constexpr const char* kFxaaVertex = R"(#version 330 core
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kFxaaFragment = R"(#version 330 core
uniform sampler2D uScene;
out vec4 fragColor;
void main() {
    // Whole-pixel look-ups: a software rasterizer pays several times more for a filtered
    // one. Half the pixel and a quarter of each neighbour is the blend that filtered
    // look-ups between the pixels would give along rows and columns.
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec3 c = texelFetch(uScene, p, 0).rgb;
    float l = dot(c, vec3(0.299, 0.587, 0.114));
    // The luma gradient from the neighbouring pixels of the 2x2 block GL shades together:
    // free, where look-ups of the neighbours would cost dearly.
    vec2 g = vec2(dFdx(l), dFdy(l));
    float contrast = length(g);
    ivec2 along = contrast > 1e-4 ? ivec2(round(vec2(-g.y, g.x) / contrast)) : ivec2(0);
    // Clamped: texelFetch outside the target is undefined.
    ivec2 last = textureSize(uScene, 0) - 1;
    vec3 a = texelFetch(uScene, clamp(p + along, ivec2(0), last), 0).rgb;
    vec3 b = texelFetch(uScene, clamp(p - along, ivec2(0), last), 0).rgb;
    vec3 blurred = 0.5 * c + 0.25 * (a + b);
    fragColor = vec4(mix(c, blurred, smoothstep(0.02, 0.12, contrast)), 1.0);
}
)";

inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUv;
void main() { vColor = aColor; vUv = aUv; gl_Position = uViewProj * vec4(aPos, 1.0); }
)";

inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
void main() {
    // A soft puff: bright in the middle, fading to nothing at the rim (no hard disc edge).
    float r = length(vUv - 0.5) * 2.0;
    float k = clamp(1.0 - r * r, 0.0, 1.0);
    fragColor = vec4(vColor.rgb, vColor.a * k * k);
}
)";

}  // namespace wk::shaders
