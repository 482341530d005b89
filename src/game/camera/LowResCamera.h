#pragma once

#include <optional>

#include "engine/render/Camera.h"

/// Has its camera draw the distant scenery into a small picture, for a LowResCameraLayer to draw over.
class LowResCamera : public Component {
public:
    Camera* camera() const { return _camera; }
    /// Gives the camera a picture of `target` size, unless it has one.
    void FitPicture();

    Vec2i target;  ///< The size that the picture is to have from its next drawing on.

private:
    void OnCreate() override;
    void OnPreRender() override;
    void OnDestroy() override;

    Ref<Camera> _camera;
};

/// Draws the level over a LowResCamera's picture, itself at a reduced size, and stretches the result over the screen.
/// Its camera draws onto clear, and the two split the scene by their clip distances. They may draw in either order: the
/// level is laid over the distance only on its way to the screen, after both have drawn.
class LowResCameraLayer : public Component {
public:
    /// The size of the level's picture from its next drawing on.
    Vec2i targetSize() const { return target; }

private:
    void OnCreate() override;
    void Update() override;
    void MatchFieldOfView();
    void OnPreRender() override;
    void OnPostRender() override;

    Vec2i SizeFor(float scale, Vec2i screenSize) const;

    Ref<LowResCamera> backgroundCamera;
    bool scaleDynamically = true;  ///< `scaleForeground` follows the frame rate.
    float scaleForeground = 0.7f;
    float scaleBackground = 0.35f;
    float scaleRatio = 0.5f;  ///< The background's share of the foreground's scale; 0 keeps `scaleBackground`.
    int minimalHeight = 240;
    float minimalChangeInterval = 2;  ///< Seconds.
    AUTHORED(Component, Required(backgroundCamera), scaleDynamically, scaleForeground, scaleBackground, scaleRatio,
             minimalHeight, minimalChangeInterval)

    Ref<Camera> foregroundCamera;
    float authoredDepth = 0;               ///< Of the lens from the track, as it was placed.
    float authoredSplit = 0;               ///< Where the level ends, at that depth.
    std::optional<float> backgroundSplit;  ///< Where the distance begins, at that depth.
    std::shared_ptr<RenderTexture> renderTexture;
    Vec2i target;
    Vec2i screenSizePrevious;
    float timeLastChange = 0;
};
