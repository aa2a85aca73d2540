#pragma once

#include "maps/MDBitmap.h"

#include <QImage>

// A QImage showing the bitmap: 24-bit bitmaps as BGR888, 32-bit ones as RGB32 (whose fourth
// byte Qt ignores, as the program does).
QImage BitmapToQImage(const TMDBitmap& bitmap);
// The same without a copy: the image reads the bitmap's own rows, so it is valid only while the
// bitmap lives and keeps its size. Painting does not write to it.
QImage BitmapView(const TMDBitmap& bitmap);
// Any QImage as a 24-bit bitmap.
TMDBitmap QImageToBitmap(const QImage& image);
