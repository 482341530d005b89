#pragma once

#include "engine/animation/Clip.h"
#include "engine/core/Callback.h"
#include "engine/core/Component.h"

/// The objects and fields that a set of clips moves, with their rest values, and the pose being mixed for them.
class Puppet {
public:
    /// Sixty frames must add up to a second, whichever way they round.
    static constexpr float kTimeTolerance = 1e-4f;

    /// Finds what the clip names below `root`, and gives the clip's number. Throws for a name that is not there.
    int Bind(Object& root, const Clip& clip);
    /// The number of a clip that is bound, or -1.
    int Find(const Clip& clip) const;
    /// For the clone of something that is in mid-motion.
    void CopyRestFrom(const Puppet& original);

    /// A pose is made of layers, each of clips whose weights add up to 1, and is then applied.
    void BeginPose();
    void AddClip(int clip, float normalizedTime, float weight);
    void EndLayer(float weight, bool isAdditive);
    void ApplyPose();

    /// Makes the calls that lie after `from` and up to `to`, in normalised time, for as long as `goOn` holds.
    void CallEvents(int clip, float from, float to, auto goOn) const {
        const Clip& source = clips[clip].clip;
        if (source.events().empty()) return;
        const int lastLap = source.loops() ? FloorToInt(to) : 0;
        for (int lap = source.loops() ? std::max(FloorToInt(from), 0) : 0; lap <= lastLap; ++lap) {
            for (size_t i = 0; i < clips[clip].calls.size(); ++i) {
                const float time = static_cast<float>(lap) + clips[clip].calls[i].normalizedTime;
                if (time > from && time <= to && goOn()) clips[clip].calls[i].callback();
            }
        }
    }

private:
    struct Channel {
        enum class Storage : uint8_t { Floats, Int, Bool, Enabled };

        Ref<Object> object;
        Clip::Property property = Clip::Property::Field;
        Ref<Component> component;
        void* field = nullptr;
        Storage storage = Storage::Floats;
        int width = 4;
        uint8_t axes = 0;

        Vec4 rest;  ///< A rotation is held as its quaternion.
        Vec4 value;
        Vec2 writtenPosition;
        Vec4 layerSum;
        Vec4 layerWeight;

        Vec4 neutral() const;
        Vec4 Read() const;
        void Write();
        void WriteFramePosition();
        void WriteField() const;
        void MixLayer(float weight, bool isAdditive);
    };

    struct Call {
        float normalizedTime;
        Callback callback;
    };

    struct BoundClip {
        Clip clip;
        std::vector<uint16_t> channels;  ///< One for each track.
        std::vector<Call> calls;
    };

    static Channel Resolve(Object& root, const Clip::Track& track);
    static void ResolveFramePosition(Channel& channel);
    static void ResolveField(Channel& channel, const Clip::Track& track);

    std::vector<Channel> channels;
    std::vector<BoundClip> clips;
};
