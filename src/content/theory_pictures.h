#pragma once
// The pictures of the theory pages, files of the program folder: yinyang1.jpg (the yin-yang
// symbol with water and fire), yinyang2.jpg (phenomena classed by yin and yang), wu1.jpg (the five
// elements with their generating and restraining cycles) and eight1.jpg (the eight principles).
// Within the theory window's display images (377 x 425 pixels, 434 high on the last tab).
#include "content/reference_drawing.h"

#include <vector>

namespace content {
std::vector<NamedPicture> renderTheoryPictures();
}
