#pragma once
// The bone-length pictures b1.jpg to b3.jpg: the proportional cun of the front of the body, of
// the back, and of the head with the finger measurements. 288 x 392 pixels, within the picture box
// of the bone-length window.
#include "content/reference_drawing.h"

#include <vector>

namespace content {
std::vector<NamedPicture> renderBoneLengthPictures();
}
