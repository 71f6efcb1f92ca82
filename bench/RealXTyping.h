#pragma once

#include <benchmark/benchmark.h>

// A typed letter measured from outside the program, on a real X server, as a teacher meets it: the program's main
// window and, beside it, a bare QPlainTextEdit of the box's size and font, each in a process of its own. The bench
// types a letter into each through XTest and takes the time until the X Damage event of the window's repaint
// arrives, both on its own clock. The X server is the one DISPLAY names, or an Xvfb of the bench's own.
namespace RealXTyping {

// The program's and the bare widget's side, run by the bench program as "--child xprogram <chars>" and
// "--child xfloor <chars> <width> <height> <font>"; -1 when this is neither.
int runIfChild(int argc, char** argv);

// Medians of a run of letters typed in turns into both windows at the end of a list of `chars` characters.
void measure(benchmark::State& st, int chars);

} // namespace RealXTyping
