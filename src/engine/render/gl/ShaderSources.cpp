// A software rasteriser pays dearly for every fragment instruction, so light, fog and sky are worked out per vertex.
// Positions are relative to the camera, and colours leave every shader premultiplied by their alpha.

#include "engine/render/gl/ShaderSources.h"

namespace gl {

// Goes ahead of every vertex stage but no fragment stage. FogAt takes a camera-relative position
// and adds the camera's y and z back, so fog depends on world height and on distance along z
// alone. With fogShape.z at 1, density is doubled at fogGround or below it, 1.5 times halfway up
// the layer, and plain above its top. The max keeps everything nearer than the start clear, and
// the result stays between 0 and fogColor.a.
const char* const kVertexPrelude = R"(
uniform mat4 viewProjection;
uniform vec4 camera;     // world y and z, then the x that patterns start from, then seconds
uniform vec4 fogColor;   // alpha is the most that fog may hide
uniform vec4 fogShape;   // density, start, extra density at the ground, 1 / height of that layer
uniform float fogGround;

float FogAt(vec3 position) {
    float height = position.y + camera.x - fogGround;
    float density = fogShape.x * (1.0 + fogShape.z * clamp(1.0 - height * fogShape.w, 0.0, 1.0));
    return fogColor.a * (1.0 - exp(-density * max(position.z + camera.y - fogShape.y, 0.0)));
}
)";

// Each transform is three rows of a 3x4 matrix, from the instance or blended from bones, where
// joint 2 reads bones[6] to bones[8]. Cofactors flip normals under a mirroring transform, so
// surface.z flips them back. `extra` collects the layers in order: stain covers rim, overlay
// covers stain, fog covers all. `kept` is the share of the body still visible: stain and overlay
// alphas of 0.5 leave 0.25. Textured variants pass these parts on separately, because the
// texture's colour must tint the body but not the layers, which take only its alpha. A zero
// swayShape gives no reach, hence no sway.
const ShaderSource kMeshShader{R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 color;
layout(location = 3) in vec2 uv;
layout(location = 4) in vec4 joints;
layout(location = 5) in vec4 weights;
layout(location = 6) in vec4 row0;
layout(location = 7) in vec4 row1;
layout(location = 8) in vec4 row2;

uniform vec3 toLight;
uniform vec3 lightColor;
uniform vec3 shadeColor;
uniform vec3 rimColor;
uniform vec4 tint;
uniform vec3 surface;  // share of light, share of fog, 1 if mirrored else 0
#ifdef EFFECTS
uniform vec3 emission;
uniform vec4 overlay;
uniform vec4 stain;
uniform vec4 fresnel;  // colour, power
uniform vec4 ghost;    // colour and alpha of the body; alpha is negative for no ghost
uniform vec4 sway;     // reach, phase
uniform vec4 swayShape;  // radians per unit along each axis, then 1 / distance at which the reach is full
#endif
#ifdef SKINNED
uniform vec4 bones[MAX_BONES * 3];
#endif
#ifdef TEXTURED
uniform vec4 mainTransform;
uniform vec4 emissionTransform;
out vec2 mainUv;
out vec2 emissionUv;
out vec3 added;
out vec3 emitted;
#endif
#ifdef MASKED
out vec2 maskUv;
#endif
out vec4 shaded;

void main() {
    vec4 local = vec4(position, 1.0);
#ifdef EFFECTS
    float along = dot(position, swayShape.xyz);
    float reach = min(abs(along) / max(length(swayShape.xyz), 1e-6) * swayShape.w, 1.0);
    local.xyz += sway.xyz * (sin(sway.w - along) * reach);
#endif
#ifdef SKINNED
    ivec4 bone = ivec4(joints) * 3;
    vec4 x = bones[bone.x] * weights.x + bones[bone.y] * weights.y + bones[bone.z] * weights.z + bones[bone.w] * weights.w;
    bone += 1;
    vec4 y = bones[bone.x] * weights.x + bones[bone.y] * weights.y + bones[bone.z] * weights.z + bones[bone.w] * weights.w;
    bone += 1;
    vec4 z = bones[bone.x] * weights.x + bones[bone.y] * weights.y + bones[bone.z] * weights.z + bones[bone.w] * weights.w;
#else
    vec4 x = row0, y = row1, z = row2;
#endif
    vec3 place = vec3(dot(x, local), dot(y, local), dot(z, local));
    gl_Position = viewProjection * vec4(place, 1.0);

    // The cofactors keep normals right under uneven scale, and exist where an inverse does not.
    vec3 facing = vec3(dot(cross(y.xyz, z.xyz), normal), dot(cross(z.xyz, x.xyz), normal), dot(cross(x.xyz, y.xyz), normal));
    facing *= (1.0 - 2.0 * surface.z) * inversesqrt(dot(facing, facing) + 1e-30);
    float grazing = 1.0 - min(abs(dot(facing, normalize(place))), 1.0);
    vec3 light = mix(shadeColor, lightColor, smoothstep(-0.35, 0.75, dot(facing, toLight)));
    light = mix(vec3(1.0), light, surface.x);

    vec4 base = color * tint;
    vec3 extra = rimColor * (grazing * grazing * grazing * surface.x);
    float kept = 1.0;
    vec3 glow = vec3(0.0);
#ifdef EFFECTS
    float edge = pow(max(grazing, 1e-4), fresnel.a);
    if (ghost.a >= 0.0) base = vec4(mix(base.rgb, ghost.rgb, 0.7), base.a * mix(ghost.a, 1.0, edge));
    glow = emission.rgb * base.rgb;
    extra = mix(extra, stain.rgb * light, stain.a) + fresnel.rgb * edge;
    extra = mix(extra, overlay.rgb, overlay.a);
    kept = (1.0 - stain.a) * (1.0 - overlay.a);
#endif
    float fog = FogAt(place) * surface.y;
    kept *= 1.0 - fog;
    extra = mix(extra, fogColor.rgb, fog);
#ifdef TEXTURED
    mainUv = uv * mainTransform.xy + mainTransform.zw;
    emissionUv = uv * emissionTransform.xy + emissionTransform.zw;
    shaded = vec4(base.rgb * light * kept, 1.0) * base.a;
    added = extra * base.a;
    emitted = glow * kept * base.a;
#else
    shaded = vec4(min((base.rgb * light + glow) * kept + extra, 1.0), 1.0) * base.a;
#endif
#ifdef MASKED
    maskUv = uv;
#endif
}
)",
                               R"(
in vec4 shaded;
#ifdef TEXTURED
uniform sampler2D mainTexture;
uniform sampler2D emissionTexture;
in vec2 mainUv;
in vec2 emissionUv;
in vec3 added;
in vec3 emitted;
#endif
#ifdef MASKED
uniform sampler2D maskTexture;
uniform float cutoff;
in vec2 maskUv;
#endif
out vec4 pixel;

void main() {
#ifdef MASKED
    if (texture(maskTexture, maskUv).r < cutoff) discard;
#endif
#ifdef TEXTURED
    vec4 texel = texture(mainTexture, mainUv);
    pixel = texel * (shaded + vec4(emitted * texture(emissionTexture, emissionUv).rgb, 0.0));
    pixel.rgb += added * texel.a;
#else
    pixel = shaded;
#endif
}
)"};

// Waves move vertices in y only, with a phase counted from the mesh's own x, row0.w. The body is
// an even mix of both tints at world z 6, midway between -12 and 24. Cells are 8 units wide and
// their columns wrap at 16, while the sine that bends the rows repeats every 32 units, so the
// pattern is unchanged when camera.z shifts by 128. The fragment stage declares `camera` itself,
// as the vertex prelude isn't put before it. A lens shows only once `life` passes 1/6, where its
// width rises above zero, and a large blur fades it out before distant rows can shimmer.
const ShaderSource kWaterShader{R"(
layout(location = 0) in vec3 position;
layout(location = 6) in vec4 row0;
layout(location = 7) in vec4 row1;
layout(location = 8) in vec4 row2;

uniform vec4 tint;
uniform vec4 farTint;
uniform vec4 glintColor;
uniform vec3 surface;
uniform vec4 sway;  // wave height, radians per unit, phase at the mesh's origin
out vec4 shaded;
out vec3 glint;
out vec2 pattern;

const float kNearZ = -12.0;
const float kFarZ = 24.0;
const vec2 kCell = vec2(8.0, 1.25);

void main() {
    vec4 local = vec4(position, 1.0);
    vec3 place = vec3(dot(row0, local), dot(row1, local), dot(row2, local));
    float phase = sway.z + (place.x - row0.w) * sway.y;
    place.y += sway.x * sin(phase);
    gl_Position = viewProjection * vec4(place, 1.0);

    vec2 world = vec2(place.x + camera.z, place.z + camera.y);
    vec4 body = mix(tint, farTint, smoothstep(kNearZ, kFarZ, world.y));
    body.rgb *= 1.0 + min(sway.x, 0.5) * 0.2 * sin(phase + 0.8);
    float fog = FogAt(place) * surface.y;
    shaded = vec4(mix(body.rgb, fogColor.rgb, fog), 1.0) * body.a;
    glint = glintColor.rgb * glintColor.a * body.a;
    pattern = world / kCell + vec2(0.0, 0.35 * sin(world.x * 0.19634954 + camera.w * 0.6));
}
)",
                                R"(
uniform vec4 camera;
in vec4 shaded;
in vec3 glint;
in vec2 pattern;
out vec4 pixel;

// Each cell of a drifting brick pattern holds one lens of light that swells and fades.
void main() {
    float row = floor(pattern.y);
    float rowSeed = fract(row * row * 0.1307 + row * 0.618);
    float x = pattern.x + rowSeed * 7.0 + camera.w * (0.02 + 0.05 * rowSeed);
    float cell = mod(floor(x), 16.0);
    float seed = fract((cell * cell + row) * 0.3719 + (cell + 3.0) * rowSeed * 5.3);
    float life = 1.0 - abs(2.0 * fract(seed + camera.w * 0.13) - 1.0);
    float across = (fract(x) - 0.3 - 0.4 * seed) * (3.4 + 5.0 * fract(seed * 9.0));
    float width = 0.24 * (life - across * across) - 0.04;
    float blur = abs(dFdy(pattern.y)) + 0.01;
    float lens = clamp((width - abs(fract(pattern.y) - 0.5)) / blur + 0.5, 0.0, clamp(width * 25.0, 0.0, 1.0));
    pixel = vec4(shaded.rgb + glint * (lens * clamp(1.6 - blur, 0.0, 1.0)), shaded.a);
}
)"};

// Subtracting `origin` makes positions camera-relative before the projection. For TEXT, the
// texture's red channel is a field and `contour` holds the threshold and the softness: a sample
// equal to the threshold is half covered, and one half a ramp above it is fully covered. The
// derivatives keep the edge about a pixel wide at any scale, and 1e-4 avoids dividing by zero
// where the field is flat. TEXT reads mainUv, so it needs TEXTURED as well, and must be tested
// first. GREY leaves alpha alone, so the colour stays premultiplied.
const ShaderSource kTriangleShader{R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 field;
layout(location = 2) in vec4 color;
layout(location = 3) in vec2 uv;

uniform vec3 origin;
out vec4 shaded;
#ifdef TEXTURED
out vec2 mainUv;
#endif
#ifdef TEXT
out vec2 contour;
#endif

void main() {
    gl_Position = viewProjection * vec4(position - origin, 1.0);
    shaded = vec4(color.rgb, 1.0) * clamp(color.a, 0.0, 1.0);
#ifdef TEXTURED
    mainUv = uv;
#endif
#ifdef TEXT
    contour = field;
#endif
}
)",
                                   R"(
in vec4 shaded;
#ifdef TEXTURED
uniform sampler2D mainTexture;
in vec2 mainUv;
#endif
#ifdef TEXT
in vec2 contour;
#endif
out vec4 pixel;

void main() {
#if defined(TEXT)
    float field = texture(mainTexture, mainUv).r;
    float ramp = length(vec2(dFdx(field), dFdy(field))) * 1.2 + 2.0 * contour.y + 1e-4;
    pixel = shaded * clamp((field - contour.x) / ramp + 0.5, 0.0, 1.0);
#elif defined(TEXTURED)
    // The bias picks the sharper of two mip levels, which costs half of blending them.
    pixel = shaded * texture(mainTexture, mainUv, -0.5);
#else
    pixel = shaded;
#endif
#ifdef GREY
    pixel.rgb = vec3(dot(pixel.rgb, vec3(0.3, 0.59, 0.11)));
#endif
}
)"};

namespace {

// Makes one oversized triangle from the vertex number alone, so no vertex buffer is needed.
// Vertices 0, 1 and 2 get uv (0,0), (2,0) and (0,2), which land at (-1,-1), (3,-1) and (-1,3).
// Clipping leaves exactly the target, with uv running from 0 to 1 across it and no diagonal seam.
const char* const kWholeTargetVertex = R"(
out vec2 uv;

void main() {
    uv = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
    gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A picture may lie over another, smaller one, which shows wherever it is clear: the level over its distance. Colours
// are premultiplied, so laying one over the other gives what drawing the first onto the second would have.
const char* const kPictureSampling = R"(
uniform sampler2D mainTexture;
#ifdef UNDERLAY
uniform sampler2D underTexture;
#endif

// `over` is what the main picture shows at `at`.
vec4 LaidOver(vec4 over, vec2 at) {
#ifdef UNDERLAY
    over += (1.0 - over.a) * texture(underTexture, at);
#endif
    return over;
}

vec4 Picture(vec2 at) {
    return LaidOver(texture(mainTexture, at), at);
}
)";

}  // namespace

// The sampling code is the third member, fragmentPrelude, so Picture is declared before main calls
// it.
const ShaderSource kCopyShader{kWholeTargetVertex, R"(
in vec2 uv;
out vec4 pixel;

void main() {
    pixel = Picture(uv);
}
)",
                               kPictureSampling};

// `along` is the brightness gradient turned by a right angle, so it runs along the edge. On a
// sharp vertical edge the x part is 1 and the y part 0 before turning, and the clamp sets the two
// samples 1.2 pixels above and below. On a sharp diagonal the divisor is 2.53, so they sit about
// 0.4 pixels away on each axis. In a flat area the reach is zero and the pixel comes back
// unchanged. `texel` must be one over the main picture's size, or `at` names the wrong pixel.
// Clamping to `low` and `high` matters because texelFetch outside the texture is undefined.
const ShaderSource kSmoothShader{kWholeTargetVertex, R"(
uniform vec2 texel;
in vec2 uv;
out vec4 pixel;

float Luma(ivec2 at) {
    return dot(texelFetch(mainTexture, at, 0).rgb, vec3(0.35, 0.5, 0.15));
}

// Blurs along edges and never across them. The four nearest pixels give the edge's direction. The picture underneath
// is left out of it, and is not blurred, since its edges are soft already from being stretched.
void main() {
    ivec2 last = textureSize(mainTexture, 0) - 1;
    ivec2 at = ivec2(uv / texel);
    ivec2 low = max(at - 1, 0), high = min(at + 1, last);
    vec2 along = vec2(Luma(ivec2(at.x, low.y)) - Luma(ivec2(at.x, high.y)), Luma(ivec2(high.x, at.y)) - Luma(ivec2(low.x, at.y)));
    vec2 size = abs(along);
    vec2 reach = clamp(along / (min(size.x, size.y) * 2.5 + 0.03), -1.2, 1.2) * texel;
    pixel = LaidOver(0.5 * (texture(mainTexture, uv + reach) + texture(mainTexture, uv - reach)), uv);
}
)",
                                 kPictureSampling};

// Averages four samples at the corners of a box around the pixel, `texel` away on each axis. The
// weights add up to 1, so a flat colour passes through unchanged. Each sample goes through
// Picture, so a picture underneath is blurred together with the main one, unlike in kSmoothShader.
// Because colours are premultiplied, clear pixels add no colour of their own to the average.
const ShaderSource kBlurShader{kWholeTargetVertex, R"(
uniform vec2 texel;
in vec2 uv;
out vec4 pixel;

void main() {
    vec2 other = vec2(texel.x, -texel.y);
    pixel = 0.25 * (Picture(uv + texel) + Picture(uv - texel) + Picture(uv + other) + Picture(uv - other));
}
)",
                               kPictureSampling};

}  // namespace gl
