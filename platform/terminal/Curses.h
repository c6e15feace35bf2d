#pragma once
// The curses library with its wide-character functions. Only curses.h: term.h
// defines macros (such as `columns` and `lines`) that clash with ordinary names.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>
