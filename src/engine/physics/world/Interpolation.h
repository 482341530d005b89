#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace Physics {

/// Shows objects that move in fixed steps between their last two poses, and puts them back before the next step.
class Interpolation {
public:
    void Watch(Object& object, bool isWatched);
    void BeginStep();
    void Show(float fraction);

private:
    struct Pose {
        Vec3 position;
        Quat rotation;

        static Pose Of(const Object& object) { return {object.localPosition(), object.localRotation()}; }
        void ApplyTo(Object& object) const { object.SetLocalPose(position, rotation, object.localScale()); }
        bool operator==(const Pose&) const = default;
    };

    struct Track {
        Object* object;
        Pose from, to;
        std::optional<Pose> shown;

        /// Unless something else has placed the object meanwhile.
        void PutBack();
    };

    std::vector<Track> tracks;
};

}  // namespace Physics
