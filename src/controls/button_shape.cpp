/*
 * Gives each look its outline region and focus rectangle from the button's size alone, keeping no
 * state.
 */
#include "controls/button_shape.h"

#include <initializer_list>

QRegion MakeButtonRegion(int buttonType, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    if (buttonType == 13) return QRegion(0, 0, width, height, QRegion::Ellipse);
    QRegion region(0, 0, width, height);
    // The last column and row inside the rectangle, so the cuts below hit real edge pixels.
    const int r = width - 1;
    const int b = height - 1;
    // Takes single pixels out of the region; one that lies outside a tiny button changes nothing.
    auto cut = [&](std::initializer_list<QPoint> pixels) {
        for (const QPoint& p : pixels)
            region -= QRegion(p.x(), p.y(), 1, 1);
    };
    switch (buttonType) {
    case 1:
    case 14:
        cut({{0, 0}, {r, 0}, {0, b}, {r, b}});
        break;
    case 5:
        cut({{r, 0}, {0, b}});
        break;
    case 3:
    case 4:
        cut({{0, 0},
             {1, 0},
             {0, 1},
             {r - 1, 0},
             {r, 0},
             {r, 1},
             {0, b},
             {1, b},
             {0, b - 1},
             {r - 1, b},
             {r, b},
             {r, b - 1}});
        break;
    default:
        break;
    }
    return region;
}

QRect ButtonFocusRect(int buttonType, int width, int height) {
    const QRect client(0, 0, width, height);
    if (buttonType >= 7 && buttonType <= 13) return client.adjusted(3, 3, -3, -3);
    // For 100 x 30 the inset gives (5, 5) with size 90 x 20, and the move puts it at (6, 6).
    if (buttonType == 14) return client.adjusted(5, 5, -5, -5).translated(1, 1);
    return client.adjusted(4, 4, -4, -4);
}
