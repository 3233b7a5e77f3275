/*
 * Declares one script function per level and binds each to a class of its own by passing the
 * function as a template argument. The functions come first because the classes name them, and
 * their bodies are spread over the .cpp files of this page by kind of level.
 */
#pragma once

#include "Classes/levels/ScriptedLevel.h"

// Levels 1 to 16.

namespace cirrus::levels {

void level1(Script& script);
void level2(Script& script);
void level3(Script& script);
void level4(Script& script);
void level5(Script& script);
void level6(Script& script);
void level7(Script& script);
void level8(Script& script);
void level9(Script& script);
void level10(Script& script);
void level11(Script& script);
void level12(Script& script);
void level13(Script& script);
void level14(Script& script);
void level15(Script& script);
void level16(Script& script);

} // namespace cirrus::levels

namespace cirrus {

// All sixteen functions share one signature, so the compiler accepts any pairing; the number in
// the class name and the one in the argument have to be kept equal by hand. A new level needs a
// declaration above, a body and a class here.
class ZVLvLayer_Lv1 final : public ScriptedLevel<levels::level1> {};
class ZVLvLayer_Lv2 final : public ScriptedLevel<levels::level2> {};
class ZVLvLayer_Lv3 final : public ScriptedLevel<levels::level3> {};
class ZVLvLayer_Lv4 final : public ScriptedLevel<levels::level4> {};
class ZVLvLayer_Lv5 final : public ScriptedLevel<levels::level5> {};
class ZVLvLayer_Lv6 final : public ScriptedLevel<levels::level6> {};
class ZVLvLayer_Lv7 final : public ScriptedLevel<levels::level7> {};
class ZVLvLayer_Lv8 final : public ScriptedLevel<levels::level8> {};
class ZVLvLayer_Lv9 final : public ScriptedLevel<levels::level9> {};
class ZVLvLayer_Lv10 final : public ScriptedLevel<levels::level10> {};
class ZVLvLayer_Lv11 final : public ScriptedLevel<levels::level11> {};
class ZVLvLayer_Lv12 final : public ScriptedLevel<levels::level12> {};
class ZVLvLayer_Lv13 final : public ScriptedLevel<levels::level13> {};
class ZVLvLayer_Lv14 final : public ScriptedLevel<levels::level14> {};
class ZVLvLayer_Lv15 final : public ScriptedLevel<levels::level15> {};
class ZVLvLayer_Lv16 final : public ScriptedLevel<levels::level16> {};

} // namespace cirrus
