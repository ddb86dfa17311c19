#pragma once
// The seven scalp pictures head1.jpg to head7.jpg: the standard scalp lines from the front, the
// top, the side and the back, an overview, and the stimulation areas of the motor-sensory method.
#include "content/drawing.h"

#include <QImage>

namespace content {

struct Atlas;
constexpr int kScalpPictureCount = 7;
// n from 1 to 7. `labels`, when given, receives its markers and labels as drawn.
QImage renderScalpPicture(int n, const Atlas& atlas, LabelLayout* labels = nullptr);

} // namespace content
