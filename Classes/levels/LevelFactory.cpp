/*
 * Creates the layer of the level that the user data names as current. The test level has its own
 * branch, and campaign levels come from a table of builder functions indexed by level number.
 */
#include "Classes/foundation/UserData.h"
#include "Classes/levels/ZVLvLayer_TestLv.h"
#include "Classes/levels/page1/Page1.h"
#include "Classes/levels/page2/Page2.h"
#include "Classes/levels/page3/Page3.h"

namespace cirrus {
namespace {

// Gives every level a builder of one and the same function type, so that they fit into a single
// array.
template <class Level>
Ref<ZVLvLayer> build() {
    return makeInitialised<Level>();
}

// The order is the numbering: the entry at index i must build level i + 1. The assertion below
// compares only the count, so two swapped entries would still compile.
constexpr std::array kCampaign{
    &build<ZVLvLayer_Lv1>,  &build<ZVLvLayer_Lv2>,  &build<ZVLvLayer_Lv3>,  &build<ZVLvLayer_Lv4>,
    &build<ZVLvLayer_Lv5>,  &build<ZVLvLayer_Lv6>,  &build<ZVLvLayer_Lv7>,  &build<ZVLvLayer_Lv8>,
    &build<ZVLvLayer_Lv9>,  &build<ZVLvLayer_Lv10>, &build<ZVLvLayer_Lv11>, &build<ZVLvLayer_Lv12>,
    &build<ZVLvLayer_Lv13>, &build<ZVLvLayer_Lv14>, &build<ZVLvLayer_Lv15>, &build<ZVLvLayer_Lv16>,
    &build<ZVLvLayer_Lv17>, &build<ZVLvLayer_Lv18>, &build<ZVLvLayer_Lv19>, &build<ZVLvLayer_Lv20>,
    &build<ZVLvLayer_Lv21>, &build<ZVLvLayer_Lv22>, &build<ZVLvLayer_Lv23>, &build<ZVLvLayer_Lv24>,
    &build<ZVLvLayer_Lv25>, &build<ZVLvLayer_Lv26>, &build<ZVLvLayer_Lv27>, &build<ZVLvLayer_Lv28>,
    &build<ZVLvLayer_Lv29>, &build<ZVLvLayer_Lv30>, &build<ZVLvLayer_Lv31>, &build<ZVLvLayer_Lv32>,
    &build<ZVLvLayer_Lv33>, &build<ZVLvLayer_Lv34>, &build<ZVLvLayer_Lv35>, &build<ZVLvLayer_Lv36>,
    &build<ZVLvLayer_Lv37>, &build<ZVLvLayer_Lv38>, &build<ZVLvLayer_Lv39>, &build<ZVLvLayer_Lv40>,
    &build<ZVLvLayer_Lv41>, &build<ZVLvLayer_Lv42>, &build<ZVLvLayer_Lv43>, &build<ZVLvLayer_Lv44>,
    &build<ZVLvLayer_Lv45>, &build<ZVLvLayer_Lv46>, &build<ZVLvLayer_Lv47>, &build<ZVLvLayer_Lv48>,
};
static_assert(kCampaign.size() == kLevelCount);

} // namespace

Ref<ZVLvLayer> ZVLvLayer::createLvLayer() {
    const int level = userData().curLv;
    // Tested before the table lookup, which knows nothing of this level.
    if (level == kTestLv)
        return build<ZVLvLayer_TestLv>();
    const bool isInCampaign = level >= 1 && level <= kLevelCount;
    // Level 1 reads index 0 and level 48 reads index 47. Any number outside that range, such as 0
    // or 49, starts level 1 instead of reading past the table.
    return kCampaign[isInCampaign ? level - 1 : 0]();
}

} // namespace cirrus
