#pragma once

#include "color/ColorCode.h"

// Where "krapik-pro --pick" puts the picked code: on standard output, and
// with --copy on the clipboard too.
enum class PickOutput { StandardOutput, AlsoClipboard };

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
//
// With the clipboard too, the code goes there as well and stays after the
// command has returned, which it does as soon as the pick ends: where a
// program must serve the clipboard, a part of this one stays behind, with no
// window and nothing of the caller's, until another program takes the
// clipboard (CallerSplit). A cancel leaves the clipboard as it was.
int runPickCommand(int &argc, char **argv, krapik::Notation notation, PickOutput output);
