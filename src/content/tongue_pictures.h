#pragma once
// The pictures of the tongue atlas, 01.jpg (the normal tongue) and 1.1.jpg to 5.5.jpg: a tongue
// stretched out of the mouth, its colour, form, state and coating drawn as the sign shows them,
// with the sign's name and what to look for below. 360 x 400 pixels, within the atlas's display
// image.
#include "content/reference_drawing.h"

#include <vector>

namespace content {
std::vector<NamedPicture> renderTonguePictures();
}
