#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/Node.h"

struct sf_private_tag;

/// A sound file open for reading. Samples come interleaved, with full scale at 1.
class AudioFile {
public:
    /// Throws a ContentError when the file is missing or damaged.
    explicit AudioFile(const std::filesystem::path& path);

    int channels() const { return channelCount; }
    int rate() const { return framesPerSecond; }
    int64_t frames() const { return frameCount; }
    /// How it is to be played: the YAML map that the baker leaves in the file's comment.
    const Node& playback() const { return comment; }

    void Seek(int64_t frame);
    /// Answers how many frames it read.
    int64_t Read(std::span<float> samples);
    std::vector<float> ReadAll();

private:
    struct Closer {
        void operator()(sf_private_tag* file) const;
    };

    std::unique_ptr<sf_private_tag, Closer> file;
    int channelCount = 0;
    int framesPerSecond = 0;
    int64_t frameCount = 0;
    Node comment;
};
