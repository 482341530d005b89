/*
 * Photographs the game's items as icons in an engine run without a window. It clones the icon rig,
 * points its ScreenshotTaker_Icons at the output folder, and then runs one series per mode,
 * stepping frames by hand until the sequence ends. The engine works on a temporary data folder
 * that is deleted afterwards, and success is judged by the error log.
 */
#include "dev/icons/Icons.h"

#include <unistd.h>

#include "engine/content/Content.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/runtime/Engine.h"
#include "game/dev/ScreenshotTaker_Icons.h"

namespace {

constexpr double kLongestSeriesSeconds = 120;

using Mode = ScreenshotTaker_Icons::Mode;

std::vector<Mode> ModesFor(const std::vector<std::string>& kinds) {
    // No kinds asked for means all three; otherwise the order given is kept, and a kind named
    // twice is photographed twice.
    if (kinds.empty()) return {Mode::Glider, Mode::Hat, Mode::Costume};
    std::vector<Mode> modes;
    for (const std::string& kind : kinds) {
        if (kind == "gliders")
            modes.push_back(Mode::Glider);
        else if (kind == "hats")
            modes.push_back(Mode::Hat);
        else if (kind == "costumes")
            modes.push_back(Mode::Costume);
        else
            throw std::runtime_error("there are gliders, hats and costumes, not " + kind);
    }
    return modes;
}

}  // namespace

bool TakeIcons(const IconOptions& options) {
    // Done first, so that an unknown kind throws before a folder is named or the engine starts.
    const std::vector<Mode> modes = ModesFor(options.kinds);
    // The process id keeps runs at the same time out of each other's data.
    const std::filesystem::path dataFolder =
        std::filesystem::temp_directory_path() / Format("zorvi-icons-{0}", getpid());
    {
        Engine engine(EngineOptions{.dataFolder = dataFolder});
        StartOffscreenGraphics();
        Graphics::SetDrawing(false);  // Only the pictures are drawn.
        if (Object* studio = Content::Prototype("dev/icon-rig")) {
            Object& rig = studio->Clone(nullptr);
            rig.SetActive(true);
            auto& taker = *rig.GetComponentInChildren<ScreenshotTaker_Icons>();
            taker.folder = std::filesystem::absolute(options.folder);
            // A size of 0 or less leaves the taker's own resolution.
            if (options.size > 0) taker.SetResolution(Vec2(float(options.size)));
            engine.Frame(0);
            for (const Mode mode : modes) {
                const SequenceHandle series = taker.StartSequence(taker.ScreenshotSeries(mode));
                // The limit counts simulated frame time, not the clock, so a slow machine gets
                // just as many frames.
                for (double seconds = 0; series.isRunning() && seconds < kLongestSeriesSeconds;
                     seconds += Engine::kFrameSeconds) {
                    engine.Frame();
                }
                if (series.isRunning()) Log::Error("the {0} took too long to photograph", EnumName(mode));
            }
        }
    }
    std::error_code ignored;
    // The scope above has closed by now, so the engine is destroyed before its data folder goes.
    std::filesystem::remove_all(dataFolder, ignored);
    // A series that ran out of time counts as failure through the error it logged, though later
    // modes were still tried.
    return Log::Count(Log::Level::Error) == 0;
}
