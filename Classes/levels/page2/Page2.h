/*
 * Pairs each level layer class with the function that writes its script, by giving ScriptedLevel
 * that function as a template argument. The classes add nothing of their own, so what tells two
 * levels apart here is the argument. Levels 20, 22, 24 and 26 take functions that come in with
 * Page1.h, which is why this header must include it.
 */
#pragma once

#include "Classes/levels/page1/Page1.h"

// Levels 17 to 32. Some replay an earlier script against tougher enemies.

namespace cirrus::levels {

void level17(Script& script);
void level18(Script& script);
void level19(Script& script);
void level21(Script& script);
void level23(Script& script);
void level25(Script& script);
void level27(Script& script);
void level28(Script& script);
void level29(Script& script);
void level30(Script& script);
void level31(Script& script);
void level32(Script& script);

} // namespace cirrus::levels

namespace cirrus {

class ZVLvLayer_Lv17 final : public ScriptedLevel<levels::level17> {};
class ZVLvLayer_Lv18 final : public ScriptedLevel<levels::level18> {};
class ZVLvLayer_Lv19 final : public ScriptedLevel<levels::level19> {};
// Shares level2 with whichever classes name it, so an edit to that function reaches this level
// too.
class ZVLvLayer_Lv20 final : public ScriptedLevel<levels::level2> {};
class ZVLvLayer_Lv21 final : public ScriptedLevel<levels::level21> {};
class ZVLvLayer_Lv22 final : public ScriptedLevel<levels::level4> {};
class ZVLvLayer_Lv23 final : public ScriptedLevel<levels::level23> {};
class ZVLvLayer_Lv24 final : public ScriptedLevel<levels::level6> {};
class ZVLvLayer_Lv25 final : public ScriptedLevel<levels::level25> {};
class ZVLvLayer_Lv26 final : public ScriptedLevel<levels::level8> {};
class ZVLvLayer_Lv27 final : public ScriptedLevel<levels::level27> {};
class ZVLvLayer_Lv28 final : public ScriptedLevel<levels::level28> {};
class ZVLvLayer_Lv29 final : public ScriptedLevel<levels::level29> {};
class ZVLvLayer_Lv30 final : public ScriptedLevel<levels::level30> {};
class ZVLvLayer_Lv31 final : public ScriptedLevel<levels::level31> {};
class ZVLvLayer_Lv32 final : public ScriptedLevel<levels::level32> {};

} // namespace cirrus
