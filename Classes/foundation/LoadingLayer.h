#pragma once

#include "Classes/foundation/Prelude.h"

namespace cirrus {

/// The spinner shown while a request runs. The screen stays visible, but nothing on it can be touched.
class LoadingLayer : public Layer {
public:
    static Ref<LoadingLayer> create() { return makeInitialised<LoadingLayer>(); }

    ~LoadingLayer() override;

    bool init();
};

} // namespace cirrus
