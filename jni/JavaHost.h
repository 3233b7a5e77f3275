#pragma once

#include "Classes/foundation/Host.h"

#include <jni.h>

namespace jni {

/// The host activity, reached through the Java Native Interface on a thread that Java has called into.
/// A host that lacks a method, returns null or throws makes the call fail and leaves nothing behind.
class JavaHost final : public cirrus::Host {
public:
    explicit JavaHost(JavaVM& machine) : vm(machine) {}

    bool callExternal(const cirrus::HostCall& call) override;
    bool analytics(const std::string& id, const std::string& value) override;
    /// The activity has no such line, so it goes to the log.
    void tellPlayer(const std::string& line) override;
    std::string getUDID() override;

private:
    JavaVM& vm;
};

/// The UTF-8 of a Java string; empty for null.
std::string toUtf8(JNIEnv& env, jstring text);

} // namespace jni
