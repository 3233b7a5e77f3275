package com.lumenvale.wingDuelists;

/** A host whose activity has none of the methods. */
public final class WingDuelists {
    public static Object getActivity() {
        return BridgeTest.watch(new WingDuelists());
    }
}
