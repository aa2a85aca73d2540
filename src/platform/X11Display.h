#pragma once

struct _XDisplay;

// The X connection of the program's windows; null where Qt does not run on X11 (Wayland,
// offscreen), and then the global keyboard and foreground services are unavailable.
_XDisplay* QtX11Display();
