#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Sky.h"
#include "engine/render/Texture.h"
#include "engine/render/View.h"

/// Looks along its object's +z and draws every frame while it is enabled.
class Camera : public Component {
public:
    NESTED_ENUM(Clear, Sky, Color, Depth);

    /// The first camera marked `isMain` on an active object, even before it is created; or null.
    static Camera* main();
    /// The enabled ones, lowest `order` first.
    static void RenderAll();

    /// Draws once, now, enabled or not, between the OnPreRender and OnPostRender of its object's components.
    void Render();
    /// A picture of this size with smooth edges, whatever the camera's target is. It calls no hooks.
    Bitmap Capture(Vec2i size);

    View view() const;
    /// The target's, or the screen's.
    Vec2i pixelSize() const;
    float aspect() const;
    Frustum frustum() const { return view().frustum(); }
    /// z is the distance ahead of the camera; x and y are pixels of the screen, or run from 0 to 1 for the viewport.
    Vec3 WorldToScreen(Vec3 point) const;
    Vec3 WorldToViewport(Vec3 point) const { return view().WorldToViewport(point); }
    Vec3 ScreenToWorld(Vec3 point) const;
    Vec3 ViewportToWorld(Vec3 point) const { return view().ViewportToWorld(point); }

    std::shared_ptr<RenderTexture> target;  ///< None is the screen.

    float fieldOfView = 30;  ///< Degrees, from bottom to top.
    float nearClip = 1;
    float farClip = 1000;
    Clear clear = Clear::Sky;  ///< Depth draws over what the target already shows.
    Color background = kClear;
    Asset<Sky> sky;  ///< In place of the scene's.
    int order = 0;
    bool isMain = true;
    bool isStudio = false;  ///< Takes neither fog nor light from the scene, and is never the main camera.
    AUTHORED(Component, fieldOfView, nearClip, farClip, clear, background, sky, order, isMain, isStudio)

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void DrawInto(RenderTexture& picture, const View& view) const;
};
