/*
 * Reads a window property of the given type in one request of up to 65536 items, and keeps it only
 * when the server reports 32-bit format.
 */
#include "platform/X11Properties.h"

#include <X11/Xlib.h>

std::vector<unsigned long> X11ListProperty(Display* display, unsigned long window, const char* name,
                                           unsigned long type) {
    std::vector<unsigned long> values;
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 65536, False,
                           type, &actualType, &format, &count, &after, &data) == Success &&
        data) {
        // Xlib returns 32-bit items as longs, so they are copied as unsigned long; any other
        // format gives an empty list.
        if (format == 32) {
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            values.assign(items, items + count);
        }
        // The returned data is freed whatever its format.
        XFree(data);
    }
    return values;
}
