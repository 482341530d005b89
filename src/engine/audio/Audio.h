#pragma once

#include <filesystem>
#include <vector>

class Speakers;

/// Runs the sound system. Sounds and music keep the same time, and answer the same, whether or not anything is heard.
namespace Audio {

enum class Output {
    Silent,
    Device,    ///< Silent too when the machine has none.
    Loopback,  ///< Mixed only when `Listen` asks, for tests.
};

inline constexpr int kLoopbackRate = 44100;

/// `assetsFolder` holds the baked sounds and music.
void Open(const std::filesystem::path& assetsFolder, Output output);
void Close();
/// Once a frame, when everything has moved. What was played during the frame starts here.
void Update(float unscaledDeltaTime);
/// Holds everything where it is, while the application is in the background.
void Suspend(bool suspended);

/// The next stretch of the loopback mix, left and right in turn.
std::vector<float> Listen(int frames);

const std::filesystem::path& assetsFolder();
/// Null while nothing is heard.
Speakers* speakers();

}  // namespace Audio
