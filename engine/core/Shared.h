#pragma once

/// Marks what a program lends to the modules that it opens; the rest of it stays its own. A module that used
/// an unmarked variable would hold a second one: a log of its own, say, that nobody reads. An unmarked
/// function, or one that the program doesn't link, keeps the module from opening, and the loader names it.
#define CIRRUS_SHARED [[gnu::visibility("default")]]
