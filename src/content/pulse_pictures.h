#pragma once
// The pictures of the pulse atlas: p1.gif, where and how the pulse is taken at the wrist, and
// p2.gif to p13.gif, one pulse type each: the depth at which it is felt, its strength under light,
// moderate and heavy pressure, and its beats over two breaths beside the normal pulse. 360 x 400
// pixels, within the atlas's display image.
#include "content/reference_drawing.h"

#include <vector>

namespace content {
std::vector<NamedPicture> renderPulsePictures();
}
