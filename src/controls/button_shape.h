#pragma once
// The window shape of the button and the rectangle its focus frame is drawn on, by ButtonType.
#include <QRect>
#include <QRegion>

// The client rectangle (0, 0)-(width, height) less the pixels each look cuts away: the four
// corners (types 1 and 14), two corners (type 5), three pixels at each corner (types 3 and 4),
// or the inscribed ellipse (type 13).
QRegion MakeButtonRegion(int buttonType, int width, int height);

// The client rectangle inset by 3 pixels for types 7 to 13, by 5 pixels and moved 1 pixel right
// and down for type 14, and by 4 pixels otherwise.
QRect ButtonFocusRect(int buttonType, int width, int height);
