#pragma once

#include "engine/ui/Frame.h"
#include "engine/ui/Pen.h"

class ParticleEmitter;

/// Something that a canvas draws in its object's frame, behind the object's children.
class Graphic : public FramedComponent {
public:
    /// The pen's colour is this graphic's, faded by the groups above.
    virtual void Draw(const Pen& pen) = 0;

    Color color;
    bool isTarget = false;  ///< Whether it catches touches, which then never reach the run.
    AUTHORED(FramedComponent, color, isTarget)

    Color tint;  ///< Multiplies the colour; a control sets it to show a press.

protected:
    void OnCreate() override { frame(); }
};

/// Catches touches and shows nothing.
class TouchArea : public Graphic {
public:
    TouchArea() { isTarget = true; }
    void Draw(const Pen&) override {}
};

/// Shows the world behind it, blurred.
class Backdrop : public Graphic {
public:
    void Draw(const Pen& pen) override;
};

/// Draws the particle emitter on its object in the canvas, in its place among the other graphics.
class ParticleGraphic : public Graphic {
public:
    void Draw(const Pen& pen) override;

private:
    void OnCreate() override;

    Ref<ParticleEmitter> emitter;
};
