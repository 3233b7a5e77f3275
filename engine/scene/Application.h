#pragma once

namespace engine {

/// What a game offers its host: a start, and the trips to the background and back.
class Application {
public:
    virtual ~Application() = default;

    /// Called once, when the director knows the frame size.
    virtual bool launch() = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
};

} // namespace engine
