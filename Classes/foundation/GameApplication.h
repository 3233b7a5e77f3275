#pragma once

#include "Classes/foundation/Host.h"
#include "Classes/foundation/Prelude.h"
#include "Classes/foundation/ServiceSettings.h"

namespace cirrus {

/// The screen that the game is laid out for.
inline constexpr Size kNominalSize{640, 960};

/// The window in design points: 640 wide or 960 high, in the proportions of the frame.
Size designSizeFor(Size frame);

/// The game as its host sees it. A host makes a `Director`, then one of these, and launches it.
class GameApplication final : public Application {
public:
    GameApplication(Host& gameHost, ServiceSettings serviceSettings);

    static Host& host() { return *currentHost; }

    bool launch() override;
    void enterBackground() override;
    void enterForeground() override;

private:
    static inline Host* currentHost = nullptr;

    ServiceSettings service;
};

} // namespace cirrus
