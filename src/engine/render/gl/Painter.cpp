/*
 * Turns a RenderQueue or a DrawList into GL calls. Draw readies the textures, binds and clears the
 * target, uploads the meshes' matrices, then draws the opaque steps, the sky and the translucent
 * steps. DrawOverlay and Cover draw into whichever target is bound. World positions reach the
 * shaders relative to the camera, to go with a view matrix that has no translation, and blending
 * takes colours as premultiplied. GL state carries over from one call to the next, so the order of
 * calls matters throughout.
 */
#include "engine/render/gl/Painter.h"

#include "engine/render/gl/MeshBuffers.h"

namespace gl {
namespace {

/// The water's pattern repeats after this many units, so the camera's x can be wrapped where floats are fine.
constexpr float kPatternPeriod = 128;
constexpr float kMinRimPower = 0.05f;
constexpr float kTau = 2 * kPi;

void Enable(GLenum capability, bool isEnabled) {
    isEnabled ? glEnable(capability) : glDisable(capability);
}

void SetBlend(Blend blend) {
    Enable(GL_BLEND, blend != Blend::Opaque);
    const bool adds = blend == Blend::Additive;
    // The source counts in full because its alpha is already multiplied in. Additive drawing
    // brightens the colour but leaves the target's alpha alone.
    glBlendFuncSeparate(GL_ONE, adds ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, adds ? GL_ZERO : GL_ONE,
                        adds ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

void AppendRows(std::vector<Vec4>& rows, const Mat4& world, Vec3 origin) {
    for (int row = 0; row < 3; ++row) {
        // Matrices are indexed by column first, so this gathers a row across the columns. The
        // fourth row is (0, 0, 0, 1) and is left out. Subtracting the origin here keeps the
        // numbers small far from the world's middle.
        rows.emplace_back(world[0][row], world[1][row], world[2][row], world[3][row] - origin[row]);
    }
}

Features FeaturesOf(const MeshDraw& draw) {
    const MaterialValues& values = *draw.values;
    Features features = Features::NONE;
    if (!draw.bones.empty()) features |= Features::SKINNED;
    // Either map is enough for the textured variant; SetTextures fills in for the other.
    if (values.mainTex || values.emissionMap) features |= Features::TEXTURED;
    if (values.mask && values.cutoff > 0) features |= Features::MASKED;
    const bool hasEffects = values.emissionColor.rgb() != Vec3() || values.baseOverlay.a > 0 ||
                            values.baseColorBlend > 0 || values.fresnelIntensity != 0 || values.sway != Vec3() ||
                            draw.material->shader == Material::Shader::Ghost;
    // Only the plainest variant goes without effects: every other one would be a stall when a glow begins.
    return hasEffects || features != Features::NONE ? features | Features::EFFECTS : features;
}

Features FeaturesOf(const Brush& brush) {
    if (!brush.texture) return brush.look == Brush::Look::Grey ? Features::GREY : Features::NONE;
    switch (brush.look) {
        case Brush::Look::Grey: return Features::TEXTURED | Features::GREY;
        case Brush::Look::Text: return Features::TEXTURED | Features::TEXT;
        default: return Features::TEXTURED;
    }
}

void SetClip(const std::optional<Rect>& clip) {
    Enable(GL_SCISSOR_TEST, clip.has_value());
    if (!clip) return;
    // The edges are rounded, not the size, so clips that share an edge neither overlap nor leave a
    // gap: one from 0.4 to 10.6 covers 0 to 11, and its neighbour starts at 11.
    const Vec2i low(RoundToInt(clip->x), RoundToInt(clip->y));
    // A negative size would be a GL error, so an inverted clip becomes empty and hides everything.
    const Vec2i size = glm::max(Vec2i(RoundToInt(clip->max().x), RoundToInt(clip->max().y)) - low, 0);
    glScissor(low.x, low.y, size.x, size.y);
}

void PrepareTextures(const MaterialValues& values) {
    for (const Texture* texture : {values.mainTex.get(), values.emissionMap.get(), values.mask.get()}) {
        // Called for its side effect: it uploads what is new or changed before the pass begins.
        if (texture) texture->image();
    }
}

}  // namespace

Painter::Painter(int trianglesPerBatch) : white(Bitmap({1, 1}, kWhite)), trianglesPerBatch(trianglesPerBatch) {
    white.image();
    // The vertex array records the index buffer and the attributes below, so drawing triangles
    // later needs only this one bound.
    glBindVertexArray(triangleLayout);
    glBindBuffer(GL_ARRAY_BUFFER, triangleVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, triangleIndices);
    constexpr size_t kStride = sizeof(DrawVertex);
    DescribeAttribute(kPosition, 3, GL_FLOAT, false, kStride, offsetof(DrawVertex, position));
    // The edge travels in the slot that meshes use for their normal.
    DescribeAttribute(kNormal, 2, GL_FLOAT, false, kStride, offsetof(DrawVertex, edge));
    DescribeAttribute(kColor, 4, GL_FLOAT, false, kStride, offsetof(DrawVertex, color));
    DescribeAttribute(kUv, 2, GL_FLOAT, false, kStride, offsetof(DrawVertex, uv));
    // Equal depth must pass, or the second drawing of a fading solid in DrawStep would fail
    // against the depth that its first one wrote.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);
}

void Painter::Prepare(const DrawList& list) {
    for (const DrawList::Batch& batch : list.batches()) {
        if (batch.brush.texture) batch.brush.texture->image();
    }
}

void Painter::Draw(const RenderQueue& queue, RenderTexture& target, std::optional<Color> clearColor) {
    Prepare(queue.triangles());
    for (const MeshDraw& draw : queue.meshes()) PrepareTextures(*draw.values);

    // Makes every program's per-pass uniforms out of date; see UseInPass.
    ++pass;
    target.image().BindAsTarget();
    trianglesUnsent = 0;
    if (clearColor) Clear(*clearColor);
    // glClear obeys the depth mask, and DrawTriangles leaves it off, so without this the old depth
    // would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);

    UploadInstances(queue);
    for (const RenderQueue::Step& step : queue.opaqueSteps()) DrawStep(queue, step);
    // The sky comes after the opaque meshes, so the depth test can skip the parts that they hide.
    UploadTriangles(queue.sky);
    // An identity matrix and no origin: the sky's vertices are already in clip space.
    DrawTriangles(queue.sky, 0, uint32_t(queue.sky.indices().size()), Mat4(), {});
    // The sky and these triangles share one pair of buffers, so this upload has to wait until the
    // sky is drawn.
    UploadTriangles(queue.triangles());
    for (const RenderQueue::Step& step : queue.translucentSteps()) DrawStep(queue, step);
    // Overlays and full-screen passes that follow are not meant to be hidden by the scene's depth.
    glDisable(GL_DEPTH_TEST);
}

void Painter::DrawOverlay(const DrawList& list, Vec2i screenSize) {
    const Vec2 half = Vec2(screenSize) / 2.0f;
    UploadTriangles(list);
    // Taking off half the screen and scaling by 1 / half brings pixels to the range -1 to 1: on an
    // 800 by 600 screen, (800, 600) becomes (400 / 400, 300 / 300) = (1, 1).
    DrawTriangles(list, 0, uint32_t(list.indices().size()), PoseMatrix({}, {}, {1.0f / half, 0}), {half, 0});
}

void Painter::Cover(const ShaderSource& shader, const Texture& source, Vec2 texel, const Texture* under) {
    programs.Use(shader, under ? Features::UNDERLAY : Features::NONE).Set(Uniform::texel, texel);
    if (under) under->image().BindAsTexture(kUnderUnit);
    source.image().BindAsTexture(kMainUnit);
    SetBlend(Blend::Opaque);
    glDisable(GL_CULL_FACE);
    // The empty layout feeds no attributes, so the shader has only the vertex number to place the
    // triangle's three corners by.
    glBindVertexArray(emptyLayout);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

void Painter::Clear(Color color) {
    // Premultiplied like everything drawn over it: white at alpha 0.5 clears to 0.5 in all four
    // channels.
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Painter::UploadInstances(const RenderQueue& queue) {
    rows.clear();
    // Three rows for each mesh, in the queue's order; DrawStep finds a mesh's rows from its number
    // alone.
    for (const MeshDraw& draw : queue.meshes()) AppendRows(rows, draw.world, queue.view().position);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    glBufferData(GL_ARRAY_BUFFER, std::span(rows).size_bytes(), rows.data(), GL_STREAM_DRAW);
}

void Painter::DrawStep(const RenderQueue& queue, const RenderQueue::Step& step) {
    const View& view = queue.view();
    // No meshes means that the step is a range of the queue's triangles.
    if (step.meshCount == 0) {
        return DrawTriangles(queue.triangles(), step.firstIndex, step.endIndex, view.relativeViewProjection(),
                             view.position);
    }

    // The whole run is drawn as instances with the first mesh's material, values, bones and blend
    // weights; the others add only their matrices.
    const MeshDraw& draw = queue.meshes()[step.firstMesh];
    const Material& material = *draw.material;
    material.shader == Material::Shader::Water ? UseWaterProgram(queue, draw) : UseMeshProgram(queue, draw);

    MeshBuffers& buffers = draw.mesh->buffers();
    // Has to come before the instance buffer is bound, because a change of weights binds the
    // mesh's own vertex buffer. The buffers belong to the mesh, so draws that share it with
    // different weights upload it in turn.
    buffers.SetBlendWeights(*draw.mesh, draw.blendWeights);
    glBindVertexArray(buffers.layout);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    for (int row = 0; row < 3; ++row) {
        // The offset selects the first instance, since this GL version's instanced call cannot
        // start at a later one. Mesh 5 starts at row 15, which is byte 240.
        DescribeAttribute(kFirstRow + row, 4, GL_FLOAT, false, 3 * sizeof(Vec4),
                          (step.firstMesh * 3 + row) * sizeof(Vec4));
    }
    Enable(GL_CULL_FACE, !material.doubleSided);
    // Mirroring reverses a triangle's winding, so the front face is reversed too, or culling would
    // remove the wrong side.
    glFrontFace(draw.isMirrored ? GL_CCW : GL_CW);

    const bool isTranslucent = draw.isTranslucent();
    if (isTranslucent && material.blend == Blend::Opaque) {
        // A solid thing that fades shows its nearest surface only, not the pieces inside it.
        glDepthMask(GL_TRUE);
        // Only depth is written in this round. The drawing below then passes just where it meets
        // the nearest surface again.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        DrawInstances(draw, step.meshCount);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    // Translucent things are tested against depth but do not write it, so they do not hide what is
    // drawn after them.
    glDepthMask(!isTranslucent);
    // An opaque material that fades has to blend for its alpha to show.
    SetBlend(isTranslucent && material.blend == Blend::Opaque ? Blend::Alpha : material.blend);
    DrawInstances(draw, step.meshCount);
}

void Painter::DrawInstances(const MeshDraw& draw, int count) {
    // A stretch, such as the rows that WaterPlane submits, replaces the mesh's part. The part is
    // looked up either way, so its number must be valid even then.
    const Mesh::Part part = draw.stretch.value_or(draw.mesh->parts[draw.part]);
    glDrawElementsInstanced(GL_TRIANGLES, part.indexCount, GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(part.firstIndex * sizeof(uint32_t)), count);
    ++stats.drawCalls;
    const int triangles = int(part.indexCount / 3) * count;
    stats.triangles += triangles;
    trianglesUnsent += triangles;
    // Hands the work to the driver in portions during a long pass; a limit of 0 turns this off.
    // The count starts anew with each Draw.
    if (trianglesPerBatch > 0 && trianglesUnsent >= trianglesPerBatch) {
        glFlush();
        trianglesUnsent = 0;
    }
}

Program& Painter::UseInPass(const RenderQueue& queue, const ShaderSource& shader, Features features) {
    Program& program = programs.Use(shader, features);
    // A program keeps its uniforms between uses, so those that hold for the whole pass are set on
    // its first use in the pass only.
    if (std::exchange(program.pass, pass) == pass) return program;

    const View& view = queue.view();
    const Lighting& light = queue.lighting();
    program.Set(Uniform::viewProjection, view.relativeViewProjection());
    // Height and depth go in whole, but x is wrapped to the water's pattern: 1000 becomes 1000 - 7
    // * 128 = 104.
    program.Set(Uniform::camera,
                Vec4(view.position.y, view.position.z, Repeat(view.position.x, kPatternPeriod), seconds));
    program.Set(Uniform::toLight, Normalized(light.toLight));
    program.Set(Uniform::lightColor, light.lightColor.rgb());
    program.Set(Uniform::shadeColor, light.shadeColor.rgb());
    program.Set(Uniform::rimColor, light.rimColor.rgb());
    program.Set(Uniform::fogColor, light.fogColor.rgba());
    // The height is sent as its inverse, and the floor of 0.01 keeps a height of 0 from dividing
    // by 0.
    program.Set(Uniform::fogShape,
                Vec4(light.fogDensity, light.fogStart, light.groundFog, 1 / std::max(light.groundFogHeight, 0.01f)));
    program.Set(Uniform::fogGround, light.groundFogBase);
    return program;
}

void Painter::UseMeshProgram(const RenderQueue& queue, const MeshDraw& draw) {
    const MaterialValues& values = *draw.values;
    const Features features = FeaturesOf(draw);
    const Program& program = UseInPass(queue, kMeshShader, features);
    program.Set(Uniform::tint, values.baseTint.WithAlpha(values.opacity()).rgba());
    program.Set(Uniform::surface, Vec3(values.lighting, values.fog, draw.isMirrored));
    // Uniforms are set only for the features that this variant was chosen with.
    if (HasAny(features, Features::EFFECTS)) SetEffects(program, draw);
    if (HasAny(features, Features::TEXTURED | Features::MASKED)) SetTextures(program, values);
    if (HasAny(features, Features::SKINNED)) SetBones(program, draw, queue.view().position);
}

void Painter::UseWaterProgram(const RenderQueue& queue, const MeshDraw& draw) {
    const MaterialValues& values = *draw.values;
    const Program& program = UseInPass(queue, kWaterShader, Features::NONE);
    program.Set(Uniform::tint, values.baseTint.WithAlpha(values.opacity()).rgba());
    program.Set(Uniform::farTint, values.color.WithAlpha(values.opacity()).rgba());
    program.Set(Uniform::glintColor, values.fresnelColor.rgba());
    program.Set(Uniform::surface, Vec3(values.lighting, values.fog, 0));
    // The timer includes the shift that WaterPlane::Submit adds when it slides the sheet, so the
    // waves stay in place. Wrapping to one turn keeps the phase precise.
    const float phase = Repeat(values.timer + values.waves / 2, kTau);
    program.Set(Uniform::sway, Vec4(values.wavesHeight, values.waves / values.wavesSpan, phase, 0));
}

void Painter::SetEffects(const Program& program, const MeshDraw& draw) const {
    const MaterialValues& values = *draw.values;
    const bool isGhost = draw.material->shader == Material::Shader::Ghost;
    // A ghost takes its rim from scale and power; other materials use the fresnel values.
    const float rim = isGhost ? values.scale : values.fresnelIntensity * values.fresnelScale;
    const float rimPower = std::max(isGhost ? values.power : values.fresnelPower, kMinRimPower);
    // timeOffset counts half turns and offset counts radians, so objects with the same speed can
    // still pulse and sway out of step.
    const float phase = Repeat(seconds * values.animationSpeed + values.timeOffset * kPi + values.offset, kTau);
    // Runs between 1 - emissionPulse and 1: with a pulse of 0.4 the glow goes from 0.6 to 1, and
    // is at 0.8 where the sine is 0.
    const float pulse = 1 - values.emissionPulse * (0.5f + 0.5f * std::sin(phase));

    program.Set(Uniform::emission, values.emissionColor.rgb() * pulse);
    program.Set(Uniform::overlay, values.baseOverlay.rgba());
    program.Set(Uniform::stain, values.blendColor.WithAlpha(values.baseColorBlend).rgba());
    program.Set(Uniform::fresnel, Vec4(values.fresnelColor.rgb() * rim, rimPower));
    // The -1 marks a material that is not a ghost, as no ordinary colour is negative.
    program.Set(Uniform::ghost, isGhost ? values.color.rgba() : Vec4(-1));
    program.Set(Uniform::sway, Vec4(values.sway, phase));
    // Sent as an inverse; a root of 0 gives 1000 instead of a division by 0.
    program.Set(Uniform::swayShape, Vec4(values.swayWaves, 1 / std::max(values.swayRoot, 0.001f)));
}

void Painter::SetTextures(const Program& program, const MaterialValues& values) const {
    const auto bind = [&](const Texture* texture, TextureUnit unit) {
        (texture ? texture : &white)->image().BindAsTexture(unit);
    };
    // A map that the material lacks is replaced by the white texture, so that no unit keeps the
    // picture of an earlier draw.
    bind(values.mask.get(), kMaskUnit);
    bind(values.emissionMap.get(), kEmissionUnit);
    bind(values.mainTex.get(), kMainUnit);
    // Only the fraction of the panning counts, as a repeating texture looks the same after a whole
    // turn: 0.3 a second after 15 seconds is 4.5, so 0.5. This also keeps the offset small however
    // long the program runs.
    const auto panned = [&](Vec4 transform, Vec2 speed) { return transform + Vec4(0, 0, glm::fract(speed * seconds)); };
    program.Set(Uniform::mainTransform, panned(values.mainTexST, values.panningSpeed1));
    program.Set(Uniform::emissionTransform, panned(values.emissionMapST, values.panningSpeed2));
    program.Set(Uniform::cutoff, values.cutoff);
}

void Painter::SetBones(const Program& program, const MeshDraw& draw, Vec3 origin) {
    // Reuses the list that UploadInstances filled, which is free again because its contents are
    // already in the driver.
    rows.clear();
    for (const Mat4& bone : draw.bones) AppendRows(rows, bone, origin);
    program.Set(Uniform::bones, rows);
}

void Painter::UploadTriangles(const DrawList& list) {
    if (list.indices().empty()) return;
    // The index buffer's binding belongs to the vertex array. Without this line the indices below
    // would go into the buffer of whichever mesh was drawn last.
    glBindVertexArray(triangleLayout);
    glBindBuffer(GL_ARRAY_BUFFER, triangleVertices);
    glBufferData(GL_ARRAY_BUFFER, list.vertices().size_bytes(), list.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, list.indices().size_bytes(), list.indices().data(), GL_STREAM_DRAW);
}

void Painter::DrawTriangles(const DrawList& list, uint32_t firstIndex, uint32_t endIndex, const Mat4& viewProjection,
                            Vec3 origin) {
    glBindVertexArray(triangleLayout);
    glDisable(GL_CULL_FACE);
    // Triangles are tested against depth, where the test is on, but never write it. Draw turns the
    // mask on again before it clears.
    glDepthMask(GL_FALSE);
    for (const DrawList::Batch& batch : list.batches()) {
        // Batches know nothing of steps, so each is cut to the range asked for: a batch from 30 to
        // 90 in a step from 60 to 120 draws 60 to 90, ten triangles. The list must be the one
        // uploaded last.
        const uint32_t from = std::max(batch.firstIndex, firstIndex);
        const uint32_t to = std::min(batch.firstIndex + batch.indexCount, endIndex);
        if (from >= to) continue;

        const Program& program = programs.Use(kTriangleShader, FeaturesOf(batch.brush));
        program.Set(Uniform::viewProjection, viewProjection);
        program.Set(Uniform::origin, origin);
        if (batch.brush.texture) batch.brush.texture->image().BindAsTexture(kMainUnit);
        SetBlend(batch.brush.blend);
        SetClip(batch.brush.clip);
        glDrawElements(GL_TRIANGLES, to - from, GL_UNSIGNED_INT, reinterpret_cast<void*>(from * sizeof(uint32_t)));
        ++stats.drawCalls;
        stats.triangles += int(to - from) / 3;
    }
    // Clears and framebuffer copies obey the scissor too, so the last batch's clip must not
    // outlive this call.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace gl
