#pragma once

#include <span>

#include "engine/core/Component.h"
#include "engine/render/MaterialKey.h"
#include "engine/render/View.h"

class RenderQueue;

/// Something that cameras see while it is enabled. A subclass that overrides OnEnable or OnDisable calls these too.
class Renderer : public Component {
public:
    /// The enabled ones, in no particular order.
    static std::span<Renderer* const> all();

    /// In the world.
    virtual Bounds bounds() const = 0;
    /// Called when `bounds` is in view.
    virtual void Submit(RenderQueue& queue, const Bounds& bounds) = 0;

    /// These override a value of all its materials, for this renderer alone.
    void SetFloat(MaterialKey<float> key, float value) { Override(key, value); }
    void SetColor(MaterialKey<Color> key, Color value) { Override(key, value); }
    void SetVector(MaterialKey<Vec4> key, Vec4 value) { Override(key, value); }
    void SetVector(MaterialKey<Vec2> key, Vec2 value) { Override(key, value); }
    void SetTexture(MaterialKey<Resource<Texture>> key, Resource<Texture> value) { Override(key, std::move(value)); }
    /// What a material looks like on this renderer.
    MaterialValues ValuesOver(const Material& material) const;

    /// For content and clips: whatever differs here from the defaults overrides the materials.
    MaterialValues values;
    int order = 0;  ///< Among translucent things a higher order is drawn later, however far away it is.
    AUTHORED(Component, values, order)

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const Component& original, const CloneMap&) override;

    bool hasOverrides() const;

private:
    template <class T>
    void Override(MaterialKey<T> key, T value) {
        values.*key.member = std::move(value);
        setByCode |= uint64_t(1) << key.slot;
    }

    uint64_t setByCode = 0;  ///< A bit for each slot that overrides even with its default value.
    int listIndex = -1;
};

/// A renderer of translucent triangles that it makes anew for each camera: sprites, particles, trails and text.
/// They are neither lit nor fogged.
class TriangleRenderer : public Renderer {
public:
    /// Adds triangles in world units.
    virtual void Draw(DrawList& list, const View& view) = 0;

    void Submit(RenderQueue& queue, const Bounds& bounds) override;
};
