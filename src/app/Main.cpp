/*
 * Turns the command line into the options of a desktop run, starts it and reports its outcome as
 * the exit status. The defaults go in before the parser, which then overwrites what the user
 * names, and the save folder is checked before the game starts.
 */
#include <CLI/CLI.hpp>
#include <random>

#include "engine/core/Application.h"
#include "engine/render/Screen.h"
#include "platform/desktop/DesktopApp.h"

int main(int argc, char** argv) {
    DesktopOptions options{.title = "Zorvi 2", .scene = "boot"};
    options.engine.dataFolder = UserDataFolder("zorvi2");
    options.engine.audio = Audio::Output::Device;
    options.engine.seed = std::random_device()();
    std::string size = "1280x720";

    CLI::App flags("Zorvi 2: run, glide, swim and ride with Zabu.", "zorvi");
    flags.set_version_flag("--version", "Zorvi " + std::string(Application::version()));
    flags.add_option("--data-dir", options.engine.dataFolder, "Where saves and settings live")
        ->type_name("DIR")
        ->default_str(options.engine.dataFolder);
    flags.add_option("--seed", options.engine.seed, "The same seed and input give the same run");
    flags.add_option("--size", size, "Of the window")
        ->type_name("WxH")
        ->capture_default_str()
        ->check([](const auto& text) { return Screen::ParseSize(text) ? "" : "expected a size such as 1280x720"; });
    flags.add_flag("--fullscreen", options.isFullscreen, "Fill the screen, at the desktop's resolution");
    flags.add_option("--scene", options.scene, "Start in another scene")->type_name("ADDRESS");
    // This macro returns from main by itself for --help, --version and a bad argument, so nothing
    // below runs then.
    CLI11_PARSE(flags, argc, argv);
    // A given size has passed the check above, but the default does not go through it, so the
    // default text must itself stay a valid size.
    options.size = *Screen::ParseSize(size);
    if (options.engine.dataFolder.empty()) {
        fmt::print(stderr, "zorvi: no folder for the saves: {}\n",
                   flags.count("--data-dir") ? "--data-dir is empty"
                                             : "HOME is not set (nor XDG_DATA_HOME); name one with --data-dir");
        return EXIT_FAILURE;
    }

    try {
        return RunOnDesktop(options) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        fmt::print(stderr, "zorvi: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
