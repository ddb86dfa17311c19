#pragma once
// The face of the atlases' small picture buttons (thumbnails): a yellow disc with a dark
// right-pointing triangle on a raised grey square, 17 x 15 pixels; pressed, the square is sunken
// and the disc moves by one pixel. The windows carry the normal face until a thumbnail is first
// pressed; the program folder's face files (tongue.bmp, tongue1.bmp) are drawn from the same
// function, so both look alike.
#include <QImage>

QImage ThumbnailFace(bool pressed);
