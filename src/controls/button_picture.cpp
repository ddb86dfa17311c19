/*
 * Prepares pictures for the button and copies them pixel by pixel onto its face.
 * PrepareButtonPicture flattens alpha onto the mask colour, and DrawPicture later skips pixels of
 * that colour, so both must be given the same mask.
 */
#include "controls/button_picture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

QImage PrepareButtonPicture(const QImage& picture, OleColour maskRgb) {
    if (picture.isNull()) return {};
    if (!picture.hasAlphaChannel()) return picture.convertToFormat(QImage::Format_RGB32);
    QImage out(picture.size(), QImage::Format_RGB32);
    out.fill(toQColor(maskRgb));
    QPainter p(&out);
    p.drawImage(0, 0, picture);
    return out;
}

void DrawPicture(QImage& target, int x, int y, int width, int height, const QImage& picture,
                 qint64 transparent, qint64 solid, bool darkOnly, bool greyscale, bool blend) {
    if (picture.isNull() || width == 0 || height == 0) return;
    // A negative size means the picture's own size; zero has already returned.
    if (width < 0) width = picture.width();
    if (height < 0) height = picture.height();
    const QImage src =
        picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    // The size crops and does not scale, so a larger request stops at the picture's edge.
    const int rows = std::min(height, src.height());
    const int cols = std::min(width, src.width());
    const QRgb solidRgb = solid >= 0 ? toQColor(static_cast<OleColour>(solid)).rgb() : 0;
    for (int row = 0; row < rows; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= target.height()) continue;
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(row));
        QRgb* out = reinterpret_cast<QRgb*>(target.scanLine(ty));
        for (int col = 0; col < cols; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= target.width()) continue;
            const QRgb p = in[col];
            const int r = qRed(p);
            const int g = qGreen(p);
            const int b = qBlue(p);
            // Packed with red lowest, as an OleColour is, because QRgb holds red and blue the
            // other way round. The match is exact.
            if (transparent >= 0 && (r + 256 * g + 65536 * b) == transparent) continue;
            QRgb& face = out[tx];
            if (solid >= 0) {
                if (!darkOnly || r + g + b <= 384) face = solidRgb;
            } else if (greyscale) {
                const double r3 = std::nearbyint(r * 0.3);
                const int grey = static_cast<int>(std::nearbyint(r3 + g * 0.59 + b * 0.11));
                face = qRgb(grey, grey, grey);
            } else if (blend) {
                // A red of 200 over a face red of 100 gives 500 / 3 = 166.
                face = qRgb((2 * r + qRed(face)) / 3, (2 * g + qGreen(face)) / 3, (2 * b + qBlue(face)) / 3);
            } else {
                face = qRgb(r, g, b);
            }
        }
    }
}
