/*
 * Builds a command line of five subcommands and hands the parsed options of each to the function
 * that does its work. Each `Add...Command` binds options to the fields of a shared object and sets
 * a callback, which CLI11 calls once the arguments are read. So the work itself runs inside the
 * parse in `main`, and a command fails by throwing one of CLI11's errors out of its callback. The
 * callbacks hold their options by shared pointer, because the functions that made them have
 * returned by then.
 */
#include <unistd.h>

#include <CLI/CLI.hpp>

#include "dev/app/Allocations.h"
#include "dev/check/ContentCheck.h"
#include "dev/check/TextCheck.h"
#include "dev/icons/Icons.h"
#include "dev/play/Play.h"
#include "dev/shot/Shot.h"
#include "dev/solve/Solve.h"
#include "engine/base/Log.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"

namespace {

// Outlives `AddPlayCommand`, as the parser of `--size` keeps a reference to it. It stays empty
// without the option, which leaves the size in `PlayOptions` at its default.
std::optional<Vec2i> sizeOption;

// Throws instead of calling `exit`, so that the callback's locals are destroyed on the way out.
// When the error reaches the macro in `main`, CLI11 returns its code and prints nothing, so a
// command must have said what went wrong before this.
void ExitWith(bool hasSucceeded) {
    if (!hasSucceeded) throw CLI::RuntimeError(EXIT_FAILURE);
}

// `size` must live until the arguments are parsed, since the stored function writes through the
// reference. A text that is no size leaves it empty and ends the parse with an error.
void AddSizeOption(CLI::App& command, std::optional<Vec2i>& size, const std::string& description) {
    const auto parse = [&size](const std::string& text) {
        size = Screen::ParseSize(text);
        if (!size) throw CLI::ValidationError("--size", "expected a size such as 1280x720");
    };
    command.add_option_function<std::string>("--size", parse, description)->type_name("WxH");
}

void AddShotCommand(CLI::App& app) {
    const auto options = std::make_shared<ShotOptions>();
    CLI::App& shot = *app.add_subcommand("shot", "Take a picture of models, object files, screens or sprites");
    // One argument holds the whole list, split at its commas. Without `allow_extra_args(false)` a
    // list option would go on to take the words after it: in `--view game,side A OUT.png` the
    // views would swallow the address and the output.
    const auto addList = [&](const std::string& name, auto& list, const std::string& description) {
        return shot.add_option(name, list, description)->delimiter(',')->allow_extra_args(false);
    };

    // At least two words, so that the callback can take the last as the output and still has an
    // address left.
    shot.add_option("addresses", options->addresses, "ADDRESS... OUT.png; several, or a folder, give a labelled sheet")
        ->required()
        ->expected(2, -1);
    AddSizeOption(shot, options->size, "Of each picture");
    addList("--view", options->views, "game, side, quarter, front, back, far, top or YAW:PITCH; or several");
    addList("--state", options->states, "Animation states to play");
    addList("--time", options->times, "Seconds to run first; or several");
    addList("--frame", options->frame, "X,Y,HEIGHT: look at this much of the track (the game shows about 19)");
    shot.add_option("--focus", options->focus, "Frame the object of this name");
    shot.add_option("--zoom", options->zoom, "Above 1 is closer")->check(CLI::PositiveNumber);
    addList("--in", options->scenery, "Object files to show as well, such as a world's atmosphere");
    shot.add_option("--set", options->set, "Keys to lay over the file: 'length: 20, with: {Lamp: {active: false}}'");
    shot.add_option("--background", options->background, "A colour such as 303040, or clear, instead of the sky");
    shot.add_option("--language", options->language, "Of the texts, such as es");
    shot.add_flag("--grid", options->hasGrid, "Numbered lines on the plane of the track");
    shot.add_flag("--colliders", options->hasColliders, "Outline colliders");
    shot.add_flag("--live", options->isLive, "Run the game's own components too");
    shot.add_option("--only", options->only, "Of a folder")->check(CLI::IsMember({"models", "objects", "pictures"}));
    shot.add_option("--match", options->match, "Of a folder, only addresses that contain this");
    shot.add_option("--columns", options->columns, "Of a sheet");

    shot.callback([options] {
        // Copied before `pop_back` destroys the string: `shot A B OUT.png` leaves A and B as the
        // addresses.
        const std::filesystem::path output = options->addresses.back();
        options->addresses.pop_back();
        if (output.extension() != ".png" && output.extension() != ".jpg") {
            throw CLI::ValidationError("the last argument must be a .png or .jpg file");
        }
        // Left out, the list is empty and passes; given, it must have exactly three numbers.
        if (!options->frame.empty() && options->frame.size() != 3)
            throw CLI::ValidationError("--frame takes X,Y,HEIGHT");
        ExitWith(RunShot(*options, output));
    });
}

void AddCheckCommand(CLI::App& app) {
    const auto prefix = std::make_shared<std::string>();
    CLI::App& check = *app.add_subcommand("check", "Load all content and report every error in it");
    check.add_option("prefix", *prefix, "Only addresses that begin with this, such as worlds/jungle");
    check.callback([prefix] {
        // A folder of its own, so that two checks at once do not share a data folder.
        const std::filesystem::path scratch =
            std::filesystem::temp_directory_path() / Format("zorvi-check-{0}", static_cast<long>(getpid()));
        // Declared outside the block, which ends the engine's life before its data folder is
        // removed but leaves the report to print.
        CheckReport report;
        {
            const Engine engine({.dataFolder = scratch});
            report = CheckContent(*prefix);
            if (prefix->empty()) {
                // The capture within `CheckContent` ended with that call, so the terms need one of
                // their own. Their errors come after the sorted ones.
                const Log::Capture log;
                CheckTermsInCode();
                report.errors.insert(report.errors.end(), log.errors.begin(), log.errors.end());
            }
        }
        // With an error code `remove_all` does not throw, so a folder that cannot be removed does
        // not change the check's result.
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
        for (const std::string& warning : report.warnings) fmt::print(stderr, "warning: {}\n", warning);
        for (const std::string& error : report.errors) fmt::print(stderr, "{}\n", error);
        fmt::print("{} files checked, {} errors, {} warnings\n", report.filesLoaded, report.errors.size(),
                   report.warnings.size());
        // A prefix that matches no file finds no errors either, so a mistyped one would pass if
        // the number of files were not tested too.
        ExitWith(report.errors.empty() && report.filesLoaded > 0);
    });
}

void AddPlayCommand(CLI::App& app) {
    const auto options = std::make_shared<PlayOptions>();
    CLI::App& play = *app.add_subcommand("play", "Play the real game as fast as it can; the last line is JSON");
    play.add_option("--world", options->world,
                    "Keep the run in this world: jungle, beach, underwater, ...; or in each of a list, a,b,c, in turn");
    play.add_option("--metres", options->metres, "How far to run")->capture_default_str()->check(CLI::PositiveNumber);
    play.add_option("--seed", options->seed, "The same seed and input give the same run")->capture_default_str();
    play.add_flag(
        "--invulnerable", options->isInvulnerable,
        "Nothing hurts him, and a fall, a stall or the chaser sets him back on safe ground, or at the same spot again "
        "on the next safe ground ahead, counted in deaths");
    play.add_flag("--render", options->isRendering, "Draw every frame, off screen");
    play.add_option("--shots", options->shots, "Write pictures here: the script's, or every 20 seconds")
        ->type_name("DIR");
    play.add_option("--script", options->script, "Play these taps, swipes, waits and presses instead of the bot")
        ->type_name("FILE");
    play.add_option("--data-dir", options->dataFolder, "Saves and settings; by default a fresh folder")
        ->type_name("DIR");
    AddSizeOption(play, sizeOption, "Of the screen");
    play.footer(
        "A script has a command a line: wait SECONDS, tap [X Y] (fractions of the screen), hold SECONDS, "
        "swipe up|down|left|right, key back|hold|down|right, press BUTTON (by its object's name, or the end of its "
        "path: Perks/Caption), shot NAME, ride (the "
        "bot plays, unhurt, until Zabu sits on a pet). "
        "# begins a comment.");
    play.callback([options] {
        if (sizeOption) options->size = *sizeOption;
        // The function itself and not a number, so that the total can be read at different moments
        // of the run.
        options->countAllocations = CountAllocations;
        ReportCrashes();
        const PlayReport report = Play(*options);
        // Printed before `ExitWith` can throw, so that a run with errors still gives its JSON.
        fmt::print("{}\n", report.ToJson());
        ExitWith(report.errors == 0);
    });
}

void AddSolveCommand(CLI::App& app) {
    const auto options = std::make_shared<SolveOptions>();
    CLI::App& solve =
        *app.add_subcommand("solve", "Find and store touches that take a mortal hero through a world's segments");
    solve.add_option("world", options->world, "jungle, beach, underwater, ...")->required();
    // Positional arguments are filled in the order they are added, so the word after `solve` is
    // the world and the rest are segments.
    solve.add_option("segments", options->segments, "Only these segments, by name");
    solve.add_flag("--again", options->isAgain, "Search again even where a stored run still gets through");
    solve.footer(
        "Every plain, bonus and ride segment is played at the slowest and the fastest speed at which a run meets it, "
        "under the real physics. Stored runs that still get through are kept; the rest are searched for and written "
        "to tests/play/runs/WORLD.yaml, which the tests replay.");
    solve.callback([options] { ExitWith(Solve(*options)); });
}

void AddIconsCommand(CLI::App& app) {
    const auto options = std::make_shared<IconOptions>();
    CLI::App& icons = *app.add_subcommand("icons", "Photograph every glider, hat and costume on Zabu for the shop");
    icons.add_option("folder", options->folder, "Where the PNG files go, one an item")->required();
    icons.add_option("--only", options->kinds, "gliders, hats or costumes")->delimiter(',');
    // Both bounds are allowed, and a size outside them ends the parse before any picture is taken.
    icons.add_option("--size", options->size, "Pixels a side")->check(CLI::Range(100, 4096));
    icons.footer("Each picture is named after its item, such as HeadGear_Cap.png, on a see-through background.");
    icons.callback([options] {
        try {
            ExitWith(TakeIcons(*options));
        } catch (const std::runtime_error& error) {
            throw CLI::ValidationError("--only", error.what());
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Tools for making Zorvi 2. None of them needs a display.", "zorvi-dev");
    app.require_subcommand(1);
    AddCheckCommand(app);
    AddShotCommand(app);
    AddPlayCommand(app);
    AddSolveCommand(app);
    AddIconsCommand(app);
    // Catches CLI11's parse errors, prints the message of those that have one and returns their
    // exit code; a request for help comes this way too, with code 0. Other exceptions pass
    // through. After a command that succeeds, `main` runs off its end and returns 0.
    CLI11_PARSE(app, argc, argv);
}
