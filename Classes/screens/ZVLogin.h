#pragma once

#include "Classes/foundation/ZVMenuClass.h"

#include <array>

namespace cirrus {

/// The coins for each day of an unbroken run.
inline constexpr std::array LoginRewardTable{500, 1000, 1500, 2000, 2500};

/// The daily reward: five days, of which today's can be claimed. Claiming is the only way on.
class ZVLogin : public Layer {
public:
    static Ref<Scene> scene() { return sceneOf(create()); }
    static Ref<ZVLogin> create() { return makeInitialised<ZVLogin>(); }

    ~ZVLogin() override;

    /// What building it reads, to be read ahead.
    static std::vector<std::string> pictures();

    void init();

private:
    void addDayButton(const Node& row, int day, int today);
    void RewardMenuCallBack(MenuItem& sender, int day);
    void ChangeScene() const;

    ZVMenuClass* rewardMenu = nullptr;
};

} // namespace cirrus
