/*
 * Converts between the program's bitmaps and QImage, either by copying row by row or by wrapping a
 * bitmap's own rows without a copy.
 */
#include "maps/ui/MDBitmapQImage.h"

#include <cstring>

QImage BitmapToQImage(const TMDBitmap& bitmap) {
    if (bitmap.Empty())
        return {};
    QImage image(bitmap.Width(), bitmap.Height(),
                 bitmap.BitsPerPixel() == 32 ? QImage::Format_RGB32 : QImage::Format_BGR888);
    for (int y = 0; y < bitmap.Height(); ++y)
        std::memcpy(image.scanLine(y), bitmap.ScanLine(y), bitmap.RowBytes());
    return image;
}

QImage BitmapView(const TMDBitmap& bitmap) {
    if (bitmap.Empty())
        return {};
    return QImage(bitmap.Bits(), bitmap.Width(), bitmap.Height(),
                  static_cast<qsizetype>(bitmap.RowBytes()),
                  bitmap.BitsPerPixel() == 32 ? QImage::Format_RGB32 : QImage::Format_BGR888);
}

TMDBitmap QImageToBitmap(const QImage& image) {
    // A null image gives an empty 24-bit bitmap.
    if (image.isNull())
        return TMDBitmap(0, 0, 24);
    // Converting first puts every source format into the three-byte BGR layout that the 24-bit
    // bitmap rows hold.
    const QImage bgr = image.convertToFormat(QImage::Format_BGR888);
    TMDBitmap bitmap(bgr.width(), bgr.height(), 24);
    for (int y = 0; y < bgr.height(); ++y)
        std::memcpy(bitmap.ScanLine(y), bgr.constScanLine(y), bitmap.RowBytes());
    return bitmap;
}
