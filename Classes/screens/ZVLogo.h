#pragma once

#include "Classes/foundation/Prelude.h"

namespace cirrus {

/// The first scene. While the logo fades in and out it asks the service for the date, by which it then leads
/// to the daily reward or to the main menu.
class ZVLogo : public Layer {
public:
    /// Covers the whole layout from the first frame on, so that a host can show it before the game has
    /// started.
    static constexpr Color kBackground = kWhite;

    static Ref<Scene> scene() { return sceneOf(create()); }
    static Ref<ZVLogo> create() { return makeInitialised<ZVLogo>(); }

    ~ZVLogo() override { assets().releaseUnused(); }

    void init();

    /// Takes the configuration reply, which may come after the logo has gone. Defined in online/.
    void getConfCallBack(const std::string& response);

private:
    void logoPlayFinishedCallBack();
    void ChangeScene() const;

    std::string serverDate; // 14 digits, once the reply has brought them
    bool goMainMenu = true;
};

} // namespace cirrus
