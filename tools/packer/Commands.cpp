/*
 * Carries out the packer's three commands, which differ only in how they save the drawn pictures.
 * run() reads the list, drops the frames that the filter excludes, draws the rest and calls the
 * command's own `save`. The depfile comes last, once drawing has shown which files were needed.
 * Errors on the way get the list's path in front.
 */
#include "tools/packer/Commands.h"

#include "tools/packer/Atlas.h"
#include "tools/packer/ContactSheet.h"
#include "tools/packer/Error.h"
#include "tools/packer/Files.h"

namespace fs = std::filesystem;

namespace packer {
namespace {

// Climbs from the list's folder to the root: for /a/b/list.xml it looks for /a/b/drawings,
// /a/drawings and /drawings, and takes the first that exists.
fs::path drawingsFolder(const Job& job) {
    if (!job.drawings.empty())
        return job.drawings;
    for (fs::path folder = fs::absolute(job.list); folder.has_relative_path();) {
        folder = folder.parent_path();
        if (fs::is_directory(folder / "drawings"))
            return folder / "drawings";
    }
    throw Error("no folder \"drawings\" is beside or above the list; name one with --drawings");
}

std::string escapedForMake(const fs::path& path) {
    std::string escaped;
    for (const char letter : fs::absolute(path).string()) {
        if (letter == ' ' || letter == '#')
            escaped += '\\';
        else if (letter == '$')
            escaped += '$';
        escaped += letter;
    }
    return escaped;
}

void writeDepfile(const Job& job, const Drawings& drawings) {
    std::string rule = escapedForMake(job.depfileTarget) + ": " + escapedForMake(job.list);
    for (const fs::path& file : drawings.filesRead())
        rule += " \\\n  " + escapedForMake(file);
    writeFile(job.depfile, rule + '\n');
}

/// Draws the job's frames and hands them to `save`.
template <typename Save>
void run(const Job& job, const PreviewOptions& options, Save save) {
    within(job.list.string(), [&] {
        std::vector<Frame> frames = readFrameList(job.list);
        // An empty `only` is found in every name, so without a filter all frames stay.
        std::erase_if(frames,
                      [&](const Frame& frame) { return frame.name.find(options.only) == std::string::npos; });
        if (frames.empty() && !options.only.empty())
            throw Error("no frame has \"{}\" in its name", options.only);

        Drawings drawings(drawingsFolder(job));
        const std::vector<Picture> pictures = drawFrames(frames, drawings, options.scale);
        fs::create_directories(job.out);
        save(pictures);
        // Must follow the drawing, as filesRead() knows only the files read so far.
        if (!job.depfile.empty())
            writeDepfile(job, drawings);
    });
}

} // namespace

void buildAtlas(const Job& job) {
    run(job, {},
        [&](const std::vector<Picture>& pictures) { Atlas(pictures).save(job.out, job.list.stem()); });
}

void buildPictures(const Job& job) {
    run(job, {}, [&](const std::vector<Picture>& pictures) {
        // The frame's name is also the file's name, and its ending picks the format.
        for (const auto& [name, image] : pictures)
            image.save(job.out / name);
    });
}

void buildPreview(const Job& job, const PreviewOptions& options) {
    run(job, options, [&](const std::vector<Picture>& pictures) {
        for (const auto& [name, image] : pictures)
            image.save((job.out / name).replace_extension(".png"));
        contactSheet(pictures, options.ground).save(job.out / "sheet.png");
    });
}

} // namespace packer
