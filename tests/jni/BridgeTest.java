package com.lumenvale.wingDuelists;

import java.io.File;
import java.io.IOException;
import java.lang.ref.WeakReference;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;

/** Runs one case against whichever WingDuelists is on the class path. An exception left pending fails it too. */
public final class BridgeTest {
    static String testCase;
    static final List<String> heard = new ArrayList<>();
    private static final List<WeakReference<Object>> activities = new ArrayList<>();

    private static native int probe();

    static Object watch(Object activity) {
        activities.add(new WeakReference<>(activity));
        return activity;
    }

    public static void main(String[] arguments) throws IOException {
        testCase = arguments[0];
        System.loadLibrary("bridgeprobe");
        if (testCase.equals("playsTheGame")) {
            playTheGame(arguments[1]);
        } else if (testCase.equals("carriesTexts")) {
            expect(probe(), 7);
            expect(heard.subList(0, 3), List.of("4,云😀,null,", "level=", "id?"));
        } else {
            expect(probe(), 0);
        }
        System.gc();
        expect(activities.stream().filter(activity -> activity.get() != null).count(), 0L);
    }

    private static void playTheGame(String resources) throws IOException {
        File data = Files.createTempDirectory("cirrus-test-").toFile();
        data.deleteOnExit();
        NativeGame.frame(1);
        NativeGame.setFolders(data.getPath(), data.getPath());
        try {
            NativeGame.start(320, 480);
            throw new AssertionError("started without its pictures");
        } catch (IllegalStateException missing) {
            expect(missing.getMessage().endsWith("is missing"), true);
        }

        NativeGame.setFolders(resources, data.getPath());
        NativeGame.start(320, 480);
        NativeGame.pause();
        play(6);
        expect(heard, List.of());
        NativeGame.resume();
        play(6);
        expect(heard.contains("id?") && heard.contains("5,null,null,null"), true);

        // A second start changes nothing. The first back key closes the logo's message about the missing service.
        heard.clear();
        NativeGame.start(100, 100);
        NativeGame.key(NativeGame.KEY_BACK);
        NativeGame.key(NativeGame.KEY_BACK);
        play(1);
        expect(heard, List.of("2,null,null,null", "4,5,null,null"));

        heard.clear();
        NativeGame.touch(NativeGame.TOUCH_BEGAN, 0, 160, 384);
        NativeGame.touch(NativeGame.TOUCH_ENDED, 0, 160, 384);
        play(1);
        expect(heard, List.of("8,null,null,null"));

        for (File file : data.listFiles()) file.deleteOnExit();
    }

    private static void play(int seconds) {
        for (int frame = 0; frame < 15 * seconds; ++frame) NativeGame.frame(1.0 / 15);
    }

    private static void expect(Object actual, Object expected) {
        if (!actual.equals(expected)) throw new AssertionError("expected " + expected + ", got " + actual);
    }
}
