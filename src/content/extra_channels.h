#pragma once
// The pictures of the six extra channels, x1.jpg (Chong) to x6.jpg (Yangqiao): the figure with the
// channel's course, its crossing points named, the inner parts dashed. 206 x 344 pixels, the size
// of the extra-channel window's picture.
#include "content/reference_drawing.h"

#include <vector>

namespace content {

struct Atlas;
std::vector<NamedPicture> renderExtraChannelPictures(const Atlas& atlas);

} // namespace content
