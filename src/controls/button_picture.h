#pragma once
// The pixel routine that puts a button picture on the face.
#include "controls/button_colours.h"

#include <QImage>

// A picture as the button draws it: opaque RGB. Transparent parts of a picture with an alpha
// channel (an icon) take the mask colour, so that the mask makes them transparent again.
QImage PrepareButtonPicture(const QImage& picture, OleColour maskRgb);

// Draws width x height pixels of picture (from its top-left corner) onto target at (x, y).
// A picture pixel equal to transparent (negative: none) leaves the face as it is. Otherwise,
// with a solid colour (negative: none) the pixel becomes that colour, or with darkOnly only
// when red + green + blue is 384 or less (lighter pixels leave the face); else greyscale gives
// (g, g, g) with g = round(round(0.3 red) + 0.59 green + 0.11 blue), halves to even; else blend
// gives (2 x picture + face) / 3 per component, truncated; else the picture's pixel.
void DrawPicture(QImage& target, int x, int y, int width, int height, const QImage& picture,
                 qint64 transparent, qint64 solid, bool darkOnly, bool greyscale, bool blend);
