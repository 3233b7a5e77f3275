/*
 * Takes the game from its host's settings to its first scene, and halts or resumes drawing and
 * music as the program leaves or regains the foreground. Construction clears the singletons and
 * records the host; `launch` then fills the service configuration and fixes the design size and
 * search path before the logo scene is built.
 */
#include "Classes/foundation/GameApplication.h"

#include "Classes/foundation/NormalCrossTool.h"
#include "Classes/online/ServiceConfig.h"
#include "Classes/screens/ZVLogo.h"

namespace cirrus {

Size designSizeFor(Size frame) {
    // The larger ratio wins, so the design never falls below 640 by 960: a frame of 1080 by 1920
    // gives 640 by about 1138, and one of 1536 by 2048 gives 720 by 960.
    const double widthRatio = double{kNominalSize.width} / frame.width;
    const double heightRatio = double{kNominalSize.height} / frame.height;
    if (widthRatio > heightRatio)
        return {kNominalSize.width, static_cast<float>(frame.height * widthRatio)};
    return {static_cast<float>(frame.width * heightRatio), kNominalSize.height};
}

GameApplication::GameApplication(Host& gameHost, ServiceSettings serviceSettings)
    : service(std::move(serviceSettings)) {
    Singletons::releaseAll();
    currentHost = &gameHost;
}

bool GameApplication::launch() {
    ServiceConfig& config = serviceConfig();
    config.setupServiceAddress(service.address);
    config.setupAppID(service.appID);
    config.setupSecretKey(service.secretKey);
    config.setupScoreSalt(service.scoreSalt);
    config.setupEmail(service.email);
    NormalAnalytics::getInstance();

    const Size frame = director().frameSize();
    logLine("{:f},{:f}", frame.width, frame.height);
    director().setDesignSize(designSizeFor(frame));
    assets().setSearchPaths({"texture"});

    director().runScene(ZVLogo::scene());
    return true;
}

void GameApplication::enterBackground() {
    director().setPaused(true);
    director().setAnimating(false);
    platform().audio.pauseMusic();
}

void GameApplication::enterForeground() {
    director().setPaused(false);
    director().setAnimating(true);
    platform().audio.resumeMusic();
}

} // namespace cirrus
