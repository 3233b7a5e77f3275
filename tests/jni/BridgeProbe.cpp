#include "jni/JavaHost.h"

/// Makes every call of the bridge, the ones that the game never makes too. Does so often enough that
/// references left behind would overflow the frame, which -Xcheck:jni reports. Returns a bit for each that
/// went as it should.
extern "C" JNIEXPORT jint JNICALL Java_com_lumenvale_wingDuelists_BridgeTest_probe(JNIEnv* env, jclass) {
    JavaVM* vm = nullptr;
    env->GetJavaVM(&vm);
    jni::JavaHost host(*vm);
    jint worked = 0;
    for (int i = 0; i < 100; ++i) {
        worked |= host.callExternal({"4", "云😀", std::nullopt, ""}) ? 1 : 0;
        worked |= host.analytics("level", "") ? 2 : 0;
        const std::string id = host.getUDID();
        worked |= id == "é云😀" ? 4 : id.empty() ? 0 : 8;
    }
    return worked;
}
