/*
 * Draws the world's backdrop and a particle emitter as canvas graphics. The emitter that OnCreate
 * finds is the one that Draw paints, and without one Draw paints nothing.
 */
#include "engine/ui/Graphic.h"

#include "engine/animation/ParticleEmitter.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"

REGISTER(TouchArea);
REGISTER(Backdrop);
REGISTER(ParticleGraphic);

void Backdrop::Draw(const Pen& pen) {
    DrawList::Quad quad = pen.MakeQuad(frame().syncedRect(), {}, pen.color);
    // A vertex at (480, 270) on a 1920 by 1080 screen reads the backdrop at (0.25, 0.25).
    for (DrawVertex& vertex : quad) vertex.uv = Vec2(vertex.position) / Vec2(Screen::size());
    pen.Add({.texture = &Graphics::backdrop(), .blend = pen.color.a < 1 ? Blend::Alpha : Blend::Opaque}, quad);
}

void ParticleGraphic::OnCreate() {
    Graphic::OnCreate();
    emitter = GetComponent<ParticleEmitter>();
    if (!emitter) return Log::Error("{0}: a ParticleGraphic needs a ParticleEmitter beside it", object().path());
    emitter->isDrawnInWorld = false;
}

void ParticleGraphic::Draw(const Pen& pen) {
    if (emitter) emitter->Paint(pen.list, View{}, pen.color, pen.clip);
}
