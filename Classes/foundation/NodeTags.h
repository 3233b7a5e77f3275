#pragma once

namespace cirrus {

/// The tags by which layers find the dialogs and overlays that others have put up. Equal values lie under
/// different parents and never meet.
enum kNodeTag : int {
    kTagMainLayer = 10001,     ///< on the main menu's scene
    kTagLoadingLayer = 10005,  ///< on the running scene
    kTagMessageAlert = 10005,  ///< on a screen's layer
    kTagRegisterLayer = 10007, ///< on the running scene
    kTagTeachLayer = 10007,    ///< on a screen's layer
    kTagGameOverLayer = 10014, ///< on the battle layer
    kTagRankBoard = 10015,     ///< on the running scene
    kTagResultAlert = 19330,   ///< on the running scene
};

} // namespace cirrus
