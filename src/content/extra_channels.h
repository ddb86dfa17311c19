#pragma once
// The pictures of the six extra channels, x1.jpg (Chong) to x6.jpg (Yangqiao): the figure with the
// channel's course, its crossing points named, the inner parts dashed. 206 x 344 pixels, the size
// of the extra-channel window's picture.
#include "content/drawing.h"
#include "content/reference_drawing.h"

#include <vector>

namespace content {

struct Atlas;
// `labels`, when given, receives each picture's markers and labels as drawn, in the same order.
std::vector<NamedPicture> renderExtraChannelPictures(const Atlas& atlas,
                                                     std::vector<LabelLayout>* labels = nullptr);

} // namespace content
