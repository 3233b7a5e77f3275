#include "Classes/foundation/GameApplication.h"
#include "Classes/screens/ZVLogo.h"
#include "desktop/Allocator.h"
#include "desktop/DesktopHost.h"
#include "desktop/Folders.h"
#include "desktop/MainLoop.h"
#include "desktop/Network.h"
#include "desktop/Options.h"
#include "desktop/PlayerMessages.h"
#include "engine/core/Log.h"
#include "engine/io/MixerAudio.h"
#include "engine/io/SqliteStore.h"

#include <future>

namespace desktop {
namespace {

void postQuit() {
    SDL_Event quit{.type = SDL_QUIT};
    SDL_PushEvent(&quit);
}

void play(const Options& options, const PlayerMessages& messages) {
    returnLargeBlocksWhenFreed();
    if (options.isVerbose)
        engine::logSink = printLine;
    const std::filesystem::path resourceRoot = findResourceRoot();

    engine::SdlWindow window(options.window);
    const auto showLogoBackground = [&] {
        window.presentPlain(cirrus::ZVLogo::kBackground,
                            engine::fitInside(options.layoutFrame, window.frameSize()));
    };
    // The logo's first frame, shown at once, waits for none of what follows: the store, the network module
    // and the libraries it loads, the built-in service and the fsyncs of a first start, nor the driver's code
    // for the first quad.
    showLogoBackground();
    engine::logLine("the first frame is shown");
    auto opening =
        std::async(std::launch::async, [&] { return openNetwork(networkModulePath(), options.dataFolder); });
    engine::MixerAudio audio;
    engine::SqliteStore store(options.dataFolder / "progress.db");
    // The white stays on, a frame at a time, for as long as the network module takes to open.
    constexpr std::chrono::milliseconds kFrame{16};
    while (opening.wait_for(kFrame) != std::future_status::ready)
        showLogoBackground();
    const std::unique_ptr<Network> network = opening.get();
    if (!network->complaint().empty())
        messages.say(network->complaint());
    // Once more, so that the launch with its first drawing holds a frame of its own.
    showLogoBackground();
    engine::SystemClock clock;
    DesktopHost host(store, postQuit, [&messages](const std::string& line) { messages.say(line); });

    engine::Director director({window.renderer(), audio, store, network->http(), clock, resourceRoot},
                              options.layoutFrame);
    cirrus::GameApplication game(host, network->settings());
    game.launch();

    MainLoop loop(window, director, game);
    loop.showFrame();
    // The logo needs neither of these, so it doesn't wait for them; they hold a frame of their own.
    window.setIcon(engine::loadImage(resourceRoot / kAssetFolder / "icon.png"));
    audio.preloadEffects(resourceRoot / kAssetFolder);
    loop.showFrame();
    loop.run();

    store.flush();
}

} // namespace
} // namespace desktop

int main(int count, char** arguments) {
    desktop::PlayerMessages messages;
    try {
        if (const auto options = desktop::parseOptions(count, arguments)) {
            messages.keepIn(options->dataFolder);
            desktop::play(*options, messages);
        }
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        messages.say(error.what());
        return EXIT_FAILURE;
    }
}
