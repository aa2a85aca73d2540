#pragma once

#include <vector>

struct _XDisplay;

// A 32-bit list property of an X window (window ids, atoms, cardinals) as the window manager
// publishes them; empty when the window has none, or is gone.
std::vector<unsigned long> X11ListProperty(_XDisplay* display, unsigned long window,
                                           const char* name, unsigned long type);
