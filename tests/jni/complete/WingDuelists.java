package com.lumenvale.wingDuelists;

/** A host with the whole contract, which misbehaves when the test asks it to. */
public final class WingDuelists {
    public static Object getActivity() {
        if (BridgeTest.testCase.equals("survivesNull")) return null;
        return BridgeTest.watch(BridgeTest.testCase.equals("survivesAStranger") ? new Object() : new WingDuelists());
    }

    public void callExternal(String code, String argument, String third, String fourth) {
        hear(code + "," + argument + "," + third + "," + fourth);
    }

    public void analytics(String event, String value) {
        hear(event + "=" + value);
    }

    public String getUDID() {
        hear("id?");
        return "é云😀";
    }

    private static void hear(String call) {
        if (BridgeTest.testCase.equals("survivesThrowing")) throw new IllegalArgumentException(call);
        BridgeTest.heard.add(call);
    }
}
