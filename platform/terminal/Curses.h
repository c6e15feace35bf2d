#pragma once
// The curses library with its wide-character functions, wherever the system keeps
// its header. Only curses.h: term.h defines macros (such as `columns` and `lines`)
// that clash with ordinary names.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#if __has_include(<ncursesw/curses.h>)
#include <ncursesw/curses.h>
#else
#include <curses.h>
#endif
