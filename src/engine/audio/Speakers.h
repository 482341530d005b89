#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

/// The channels of an OpenAL device. Only the sound system uses them.
class Speakers {
public:
    using Channel = int;
    using Clip = unsigned;

    static constexpr int kChannelCount = 64;

    /// How a channel is heard.
    struct Mix {
        float gain = 1;
        float pitch = 1;
        float pan = 0;     ///< -1 is left, 1 right.
        float treble = 1;  ///< Gain of the high frequencies.
        float echo = 0;    ///< Gain of what is sent to the reverb.
    };

    struct Recording {
        std::span<const float> samples;
        int channels = 1;
        int rate = 0;
    };

    /// Null when there is no such device.
    static std::unique_ptr<Speakers> OpenDevice();
    static std::unique_ptr<Speakers> OpenLoopback(int rate);
    ~Speakers();

    /// The clip lasts as long as the speakers.
    Clip Upload(const Recording& recording);

    /// The caller holds the channel until it releases it, and must never hold all of them.
    Channel Acquire();
    /// A clip plays on to its end, unless its gain was turned down first.
    void Release(Channel channel);
    void Adjust(Channel channel, const Mix& mix);

    void Play(Channel channel, Clip clip, bool loops, float startSeconds);

    /// Streams are fed in pieces, which follow each other without a gap.
    bool WantsPiece(Channel channel);
    void QueuePiece(Channel channel, const Recording& piece);
    /// Also restarts a stream that ran dry.
    void RunStream(Channel channel, bool running);

    void Suspend(bool suspended);
    void RenderLoopback(std::span<float> stereo);

private:
    struct Device;

    static constexpr int kPiecesPerStream = 16;

    struct Source {
        unsigned name = 0;
        bool isHeld = false;
        std::array<unsigned, kPiecesPerStream> pieces{};  ///< Made when first needed, and used in a ring.
        int nextPiece = 0;
    };

    explicit Speakers(std::unique_ptr<Device> device);

    std::unique_ptr<Device> device;
    std::array<Source, kChannelCount> sources;
    Channel lastAcquired = 0;
    std::vector<Clip> clips;
};
