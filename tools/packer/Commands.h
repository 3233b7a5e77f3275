#pragma once

#include <filesystem>
#include <string>

namespace packer {

/// What a command reads, and where it writes.
struct Job {
    std::filesystem::path list;
    std::filesystem::path out;
    /// If empty, the nearest folder "drawings" beside or above the list.
    std::filesystem::path drawings;
    /// If given, gets a rule in Make's syntax by which `depfileTarget` depends on every file that was read.
    std::filesystem::path depfile;
    std::filesystem::path depfileTarget;
};

/// How an artist wants to see the frames.
struct PreviewOptions {
    double scale = 1;
    std::string only;
    std::string ground = "#16233f";
};

void buildAtlas(const Job& job);
void buildPictures(const Job& job);
void buildPreview(const Job& job, const PreviewOptions& options);

} // namespace packer
