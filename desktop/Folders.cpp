/*
 * Finds folders from the program's own location or from the environment, so the working directory
 * plays no part unless a link or variable leads there.
 */
#include "desktop/Folders.h"

#include "engine/core/Error.h"

#include <cstdlib>

namespace desktop {
namespace {

namespace fs = std::filesystem;

fs::path pathFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    // An unset variable gives an empty path, which is not absolute, so defaultDataFolder passes
    // over it.
    return value ? value : "";
}

fs::path programFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

} // namespace

fs::path findResourceRoot() {
    const fs::path installed = (programFolder() / CIRRUS_INSTALLED_RESOURCES).lexically_normal();
    // For a program at /work/build/game this is /work. The installed place is tried first, and a
    // folder that cannot be examined counts as absent.
    const fs::path built = programFolder().parent_path();
    for (const fs::path& root : {installed, built})
        if (std::error_code ignored; fs::is_directory(root / kAssetFolder, ignored))
            return root;
    throw engine::Error("cannot find the assets in {} or {}", (built / kAssetFolder).string(),
                        (installed / kAssetFolder).string());
}

fs::path networkModulePath() {
    return (programFolder() / CIRRUS_NETWORK_MODULE).lexically_normal();
}

fs::path defaultDataFolder() {
    constexpr const char* kName = "cirrus-vanguard";
    if (const fs::path data = pathFromEnvironment("XDG_DATA_HOME"); data.is_absolute())
        return data / kName;
    if (const fs::path home = pathFromEnvironment("HOME"); home.is_absolute())
        return home / ".local/share" / kName;
    throw engine::Error("there is no home folder to keep the progress in; name a folder with --data");
}

} // namespace desktop
