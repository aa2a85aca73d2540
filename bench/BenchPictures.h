/*
 * Builds a seeded, repeatable 24-bit test picture of the given size, with gradients, solid blocks
 * and per-pixel grain.
 */
#pragma once

#include "maps/MDBitmap.h"

#include <algorithm>
#include <cstdint>

// A screenshot-like picture: smooth gradients, hard edges and a little grain.
inline TMDBitmap ScreenshotLike(int w, int h) {
    TMDBitmap b(w, h, 24);
    // The fixed seed makes every call with the same size give the same bytes.
    std::uint32_t s = 2463534242u;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            s ^= s << 13;
            s ^= s >> 17;
            s ^= s << 5;
            // The low four bits give grain from -8 to 7, clamped into 0..255 below.
            const int grain = static_cast<int>(s & 15) - 8;
            std::uint8_t* p = b.ScanLine(y) + x * 3;
            // Tiles of 160 x 120 pixels whose tile indices sum to a multiple of 3 get a flat
            // channel of 200.
            const bool block = ((x / 160) + (y / 120)) % 3 == 0;
            p[0] = static_cast<std::uint8_t>(std::clamp(x * 255 / w + grain, 0, 255));
            p[1] = static_cast<std::uint8_t>(std::clamp(y * 255 / h + grain, 0, 255));
            p[2] = static_cast<std::uint8_t>(block ? 200 : std::clamp(90 + grain * 2, 0, 255));
        }
    return b;
}
