/*
 * Carries calls from the game to the Java activity and brings texts back. A call into the activity
 * makes a temporary Errand, which finds the host class, gets the activity from its static
 * getActivity, looks up the method and calls it. The errand's ok flag turns false at the first
 * failure and stays so, which makes the remaining steps do nothing.
 */
#include "jni/JavaHost.h"

#include "engine/core/Log.h"

namespace jni {
namespace {

constexpr const char* kHostClass = "com/lumenvale/wingDuelists/WingDuelists";
constexpr const char* kCharset = "UTF-8";

/// One errand into Java. Each step gives null once any has failed, so only the last needs checking.
/// Exceptions are cleared as they come, and all references go with the errand.
class Errand {
public:
    // A null environment fails the errand here, before anything uses it. If the frame can't be
    // pushed, check also clears the exception that this raises.
    explicit Errand(JNIEnv* attached)
        : env(attached), hasFrame(env && env->PushLocalFrame(kMostReferences) == JNI_OK) {
        check(hasFrame);
    }

    Errand(const Errand&) = delete;
    Errand& operator=(const Errand&) = delete;

    ~Errand() {
        // Popping without a frame of its own would release the caller's references. Results
        // survive, since they have been copied into C++ strings by now.
        if (hasFrame)
            env->PopLocalFrame(nullptr);
    }

    /// Calls a method of the activity that takes texts and returns nothing.
    template <class... Texts>
    bool tell(const char* name, const char* signature, const Texts&... texts) {
        // Must come before the lookup, because activity() also sets hostClass.
        jobject target = activity();
        jmethodID id = method(hostClass, name, signature);
        const auto send = [&](auto... strings) {
            if (ok)
                env->CallVoidMethod(target, id, strings...);
        };
        // The texts are converted before send's body tests ok, so one that fails to convert
        // prevents the call.
        send(string(texts)...);
        // Catches what the Java method itself threw; a void call has no result to test.
        return check(true);
    }

    /// Calls a method of the activity that returns a text.
    std::string ask(const char* name) {
        jobject target = activity();
        jmethodID id = method(hostClass, name, "()Ljava/lang/String;");
        return utf8(step([&] { return env->CallObjectMethod(target, id); }));
    }

    // Texts cross as bytes, because the interface's own "UTF" is not UTF-8.
    std::string utf8(jobject text) {
        check(text != nullptr);
        jmethodID getBytes = method(stringClass(), "getBytes", "(Ljava/lang/String;)[B");
        jstring name = charset();
        auto* bytes =
            static_cast<jbyteArray>(step([&] { return env->CallObjectMethod(text, getBytes, name); }));
        if (!ok)
            return "";
        const jsize length = env->GetArrayLength(bytes);
        std::string result(static_cast<std::size_t>(length), '\0');
        env->GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte*>(result.data()));
        return result;
    }

private:
    // Enough for the largest errand, callExternal: the class and the activity, then four
    // references for each of four texts (bytes, String class, charset name, string), which makes
    // 18.
    static constexpr jint kMostReferences = 24;

    bool check(bool condition) {
        const bool threw = env && env->ExceptionCheck();
        // Few JNI functions may be called while an exception is pending, so it is cleared before
        // the next step.
        if (threw)
            env->ExceptionClear();
        ok = ok && condition && !threw;
        return ok;
    }

    template <class Call>
    std::invoke_result_t<Call> step(Call call) {
        const auto result = ok ? call() : nullptr;
        return check(result != nullptr) ? result : nullptr;
    }

    jclass stringClass() {
        return step([&] { return env->FindClass("java/lang/String"); });
    }

    jstring charset() {
        return step([&] { return env->NewStringUTF(kCharset); });
    }

    jmethodID method(jclass owner, const char* name, const char* signature) {
        // Without this, a lookup skipped after an earlier failure would be logged as a missing
        // method.
        if (!ok)
            return nullptr;
        jmethodID id = step([&] { return env->GetMethodID(owner, name, signature); });
        if (!id)
            engine::logLine("{}:This function does not exist", name);
        return id;
    }

    jobject activity() {
        hostClass = step([&] { return env->FindClass(kHostClass); });
        jmethodID id =
            step([&] { return env->GetStaticMethodID(hostClass, "getActivity", "()Ljava/lang/Object;"); });
        jobject found = step([&] { return env->CallStaticObjectMethod(hostClass, id); });
        // getActivity is declared to return a plain Object, and method IDs of the host class may
        // be used only on its instances. An object of another class is still returned, but with ok
        // false nothing is called on it.
        check(found && env->IsInstanceOf(found, hostClass));
        return found;
    }

    jobject string(const cirrus::HostText& text) {
        // An absent text reaches Java as null and is no failure; ok stays as it was.
        if (!text)
            return nullptr;
        const auto length = static_cast<jsize>(text->size());
        jbyteArray bytes = step([&] { return env->NewByteArray(length); });
        if (bytes)
            env->SetByteArrayRegion(bytes, 0, length, reinterpret_cast<const jbyte*>(text->data()));
        jclass type = stringClass();
        jmethodID constructor = method(type, "<init>", "([BLjava/lang/String;)V");
        jstring name = charset();
        return step([&] { return env->NewObject(type, constructor, bytes, name); });
    }

    JNIEnv* env;
    bool hasFrame;
    bool ok = true;
    jclass hostClass = nullptr;
};

/// Null on a thread that Java doesn't know.
JNIEnv* environmentOf(JavaVM& vm) {
    void* env = nullptr;
    return vm.GetEnv(&env, JNI_VERSION_1_4) == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

} // namespace

bool JavaHost::callExternal(const cirrus::HostCall& call) {
    // The temporary errand lives until the end of the statement, so its references last through
    // the call.
    return Errand(environmentOf(vm))
        .tell("callExternal", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
              call.code, call.argument, call.third, call.fourth);
}

bool JavaHost::analytics(const std::string& id, const std::string& value) {
    return Errand(environmentOf(vm)).tell("analytics", "(Ljava/lang/String;Ljava/lang/String;)V", id, value);
}

void JavaHost::tellPlayer(const std::string& line) {
    engine::logLine("{}", line);
}

std::string JavaHost::getUDID() {
    return Errand(environmentOf(vm)).ask("getUDID");
}

// The frame is pushed and popped within this call, so the caller's own reference to the text stays
// valid.
std::string toUtf8(JNIEnv& env, jstring text) {
    return Errand(&env).utf8(text);
}

} // namespace jni
