/*
 * Declares the command line and hands the filled-in options to the chosen command. The three
 * commands write to one shared `Job`, which works because exactly one of them is accepted per run.
 * Their callbacks run during the parse at the end, so whatever they capture by reference has to
 * live until then.
 */
#include "tools/packer/Commands.h"

#include <CLI/CLI.hpp>

#include <cstdio>

int main(int argc, char** argv) try {
    CLI::App app("Turns lists of frames and their drawings into the game's atlases and pictures.");
    app.require_subcommand(1);

    packer::Job job;
    const auto addCommand = [&](const char* name, const char* description) {
        CLI::App* command = app.add_subcommand(name, description);
        command->add_option("list", job.list, "The list of frames")->required();
        command->add_option("--out", job.out, "The folder to write to")->required();
        command->add_option("--drawings", job.drawings,
                            "The folder of drawings, if not beside or above the list");
        return command;
    };
    const auto withDepfile = [&](CLI::App* command) {
        auto* target =
            command->add_option("--depfile-target", job.depfileTarget, "What depends on those files");
        // `--depfile` is refused without `--depfile-target`, but the target may be given alone.
        command->add_option("--depfile", job.depfile, "Lists the files read, for the build")->needs(target);
        return command;
    };

    withDepfile(addCommand("atlas", "Packs NAME.xml into NAME.plist and NAME.pvr.ccz"))->callback([&] {
        packer::buildAtlas(job);
    });
    withDepfile(addCommand("pictures", "Writes each frame as a PNG or JPEG file"))->callback([&] {
        packer::buildPictures(job);
    });

    packer::PreviewOptions options;
    CLI::App* preview =
        addCommand("preview", "Writes each frame as a PNG file, and all of them as sheet.png");
    preview->add_option("--scale", options.scale, "How much to enlarge")->check(CLI::Range(0.05, 16.0));
    preview->add_option("--only", options.only, "Only the frames with this in their name");
    preview->add_option("--ground", options.ground, "The sheet's colour, as #rrggbb");
    preview->callback([&] { packer::buildPreview(job, options); });

    // Handles errors of the command line itself, and help, by returning from `main`. Other
    // exceptions from a command's callback go on to the handler below.
    CLI11_PARSE(app, argc, argv);
} catch (const std::exception& error) {
    std::fprintf(stderr, "packer: %s\n", error.what());
    return EXIT_FAILURE;
}
