package com.lumenvale.wingDuelists;

/**
 * The entries of libcirrus.so. Call them all from one thread. A failure that the game can't play on from, such as
 * a missing asset, is an IllegalStateException.
 *
 * <p>The game calls back into the class WingDuelists of this package, which the host supplies:
 *
 * <pre>
 * static Object getActivity()
 * void callExternal(String code, String argument, String third, String fourth)
 * String getUDID()
 * void analytics(String event, String value)
 * </pre>
 */
public final class NativeGame {
    public static final int TOUCH_BEGAN = 0, TOUCH_MOVED = 1, TOUCH_ENDED = 2, TOUCH_CANCELLED = 3;
    public static final int KEY_BACK = 0, KEY_RETURN = 1, KEY_BACKSPACE = 2, KEY_TAB = 3;

    static {
        System.loadLibrary("cirrus");
    }

    private NativeGame() {}

    /** Before the start: the folder that holds "texture", and the one for the player's progress. */
    public static native void setFolders(String resources, String data);

    /** Opens the drawing surface and launches the game. Later calls do nothing. */
    public static native void start(int width, int height);

    /** Advances the game by the time since the last frame, and draws it. */
    public static native void frame(double seconds);

    /** In pixels from the top left. The first finger has id 0. */
    public static native void touch(int phase, int id, float x, float y);

    public static native void key(int key);

    public static native void type(String text);

    public static native void pause();

    public static native void resume();
}
