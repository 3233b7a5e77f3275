#pragma once

#include "Classes/foundation/Prelude.h"

namespace cirrus {

/// One step of a screen's guide: pulsing arrows and a board of text. The screen adds and removes it.
class ZVTeachLayer : public Layer {
public:
    enum k_TeachType : int { kTeachBattle, kTeachLevelSelect, kTeachPilotSelect, kTeachShop };

    /// The steps of the guides that follow repeated defeats.
    static constexpr int kPilotDefeatStep = 4;
    static constexpr int kShopDefeatStep = 2;

    static Ref<ZVTeachLayer> create(k_TeachType kind, int step);

private:
    enum class Pointing { Up, Down, Left };

    void initTest(int step);
    void initMission();
    void initHero(int step);
    void initShop(int step);

    void addArrow(Pointing pointing, Vec2 position, ease::Curve pulse = ease::elasticOut);
    Sprite* addTextBoard(float y);
    Sprite* addText(float y, std::string_view text);

    SpriteBatch* batch = nullptr;
};

} // namespace cirrus
