/*
 * Names a script function for each level layer from 33 to 48 through ScriptedLevel's template
 * argument. Levels 36 to 39 and 41 to 43 reuse functions declared in Page2.h, and level 34 takes
 * level15, which arrives through the same include. A change to one of those scripts therefore
 * shows up here too.
 */
#pragma once

#include "Classes/levels/page2/Page2.h"

// Levels 33 to 48. Some replay an earlier script against tougher enemies.

namespace cirrus::levels {

void level33(Script& script);
void level35(Script& script);
void level40(Script& script);
void level46(Script& script);
void level47(Script& script);
void level48(Script& script);

} // namespace cirrus::levels

namespace cirrus {

class ZVLvLayer_Lv33 final : public ScriptedLevel<levels::level33> {};
class ZVLvLayer_Lv34 final : public ScriptedLevel<levels::level15> {};
class ZVLvLayer_Lv35 final : public ScriptedLevel<levels::level35> {};
class ZVLvLayer_Lv36 final : public ScriptedLevel<levels::level18> {};
class ZVLvLayer_Lv37 final : public ScriptedLevel<levels::level19> {};
class ZVLvLayer_Lv38 final : public ScriptedLevel<levels::level21> {};
class ZVLvLayer_Lv39 final : public ScriptedLevel<levels::level23> {};
class ZVLvLayer_Lv40 final : public ScriptedLevel<levels::level40> {};
class ZVLvLayer_Lv41 final : public ScriptedLevel<levels::level27> {};
class ZVLvLayer_Lv42 final : public ScriptedLevel<levels::level29> {};
class ZVLvLayer_Lv43 final : public ScriptedLevel<levels::level31> {};
// Runs level33 a second time within this page, as level 45 does with level35, so those two
// functions serve two levels each.
class ZVLvLayer_Lv44 final : public ScriptedLevel<levels::level33> {};
class ZVLvLayer_Lv45 final : public ScriptedLevel<levels::level35> {};
class ZVLvLayer_Lv46 final : public ScriptedLevel<levels::level46> {};
class ZVLvLayer_Lv47 final : public ScriptedLevel<levels::level47> {};
class ZVLvLayer_Lv48 final : public ScriptedLevel<levels::level48> {};

} // namespace cirrus
