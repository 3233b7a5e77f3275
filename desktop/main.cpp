#include "Classes/foundation/GameApplication.h"
#include "Classes/screens/ZVLogo.h"
#include "desktop/Allocator.h"
#include "desktop/DesktopHost.h"
#include "desktop/Folders.h"
#include "desktop/MainLoop.h"
#include "desktop/Network.h"
#include "desktop/Options.h"
#include "engine/core/Log.h"
#include "engine/io/MixerAudio.h"
#include "engine/io/SqliteStore.h"

#include <algorithm>
#include <iostream>

namespace desktop {
namespace {

void printLine(std::string_view text) {
    std::string line(text);
    std::ranges::replace(line, '\n', ' ');
    std::cerr << line + '\n';
}

void complain(std::string_view text) {
    printLine(fmt::format("cirrus-vanguard: {}", text));
}

void postQuit() {
    SDL_Event quit{.type = SDL_QUIT};
    SDL_PushEvent(&quit);
}

void play(const Options& options) {
    returnLargeBlocksWhenFreed();
    if (options.isVerbose)
        engine::logSink = printLine;
    const std::filesystem::path resourceRoot = findResourceRoot();

    engine::SdlWindow window(options.window);
    // The logo's first frame, shown at once, waits for none of what follows: the store, the network module
    // and the libraries it loads, the built-in service and the fsyncs of a first start, nor the driver's code
    // for the first quad.
    window.presentPlain(cirrus::ZVLogo::kBackground,
                        engine::fitInside(options.layoutFrame, window.frameSize()));
    engine::logLine("the first frame is shown");
    engine::MixerAudio audio;
    engine::SqliteStore store(options.dataFolder / "progress.db");
    const std::unique_ptr<Network> network = openNetwork(networkModulePath(), options.dataFolder);
    if (!network->complaint().empty())
        complain(network->complaint());
    engine::SystemClock clock;
    DesktopHost host(store, postQuit);

    engine::Director director({window.renderer(), audio, store, network->http(), clock, resourceRoot},
                              options.layoutFrame);
    cirrus::GameApplication game(host, network->settings());
    game.launch();

    MainLoop loop(window, director, game);
    loop.showFrame();
    // The logo needs neither of these, so it doesn't wait for them.
    window.setIcon(engine::loadImage(resourceRoot / kAssetFolder / "icon.png"));
    audio.preloadEffects(resourceRoot / kAssetFolder);
    loop.run();

    store.flush();
}

} // namespace
} // namespace desktop

int main(int count, char** arguments) {
    try {
        if (const auto options = desktop::parseOptions(count, arguments))
            desktop::play(*options);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        desktop::complain(error.what());
        return EXIT_FAILURE;
    }
}
