#pragma once

#include "color/ColorCode.h"

// The one-shot pick of "krapik-pro --pick": one colour taken from the screen and
// its code printed on standard output in the notation, "7D7D7D" or "125,125,125".
//
// main() calls it instead of opening the window, before any application object
// exists and before any display is opened: it sets up what it needs itself.
// The pick is the window's frozen pick: covers over every monitor with the
// snapshot, the lens, the arrow keys; Enter or a click picks, Escape or a
// right click cancels. Where only the desktop's own picker can serve, it does.
// Returns the program's exit status: 0 a colour was picked and printed, 1 the
// pick was cancelled, 3 the screen cannot be read (a line on standard error).
int runPickCommand(int &argc, char **argv, krapik::Notation notation);
