#pragma once

#include "dev/shot/Subject.h"
#include "engine/render/View.h"
#include "engine/runtime/Engine.h"

/// A picture and what to write under it.
struct Photo {
    Bitmap picture;
    std::string title, details;
};

/// Sets subjects up one at a time, lets them run, aims a camera and takes their pictures.
class Studio {
public:
    /// Starts an engine and its graphics.
    explicit Studio(const ShotOptions& options);
    ~Studio();

    /// One for each state, time and view; none if there is nothing to see.
    std::vector<Photo> Photograph(const Subject& subject);

    bool isForSheet = false;  ///< Pictures are smaller then.

private:
    /// What a subject is like over all its states and times.
    struct Survey {
        std::vector<Vec3> points;
        Bounds bounds;
        int triangles = 0;
        bool hasCamera = false;
        bool hasScreen = false;
    };

    void StartEngine();
    void StopEngine();
    Photo PhotographPicture(const Subject& subject);
    std::optional<Survey> Examine(const Subject& subject);
    Object* SetUp(const Subject& subject, const std::string& state);
    void RunUntil(float time);
    void TearDown();
    Vec2i SizeFor(const Survey& survey) const;
    View Aim(const Survey& survey, const std::string& side) const;
    Bitmap Expose(const Survey& survey, const std::string& side);

    const ShotOptions& options;
    std::filesystem::path dataFolder;
    std::optional<Engine> engine;
    std::vector<std::string> states, views;
    std::vector<float> times;
    int framesRun = 0;
};
