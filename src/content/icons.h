#pragma once
// Small pictures of the atlas windows: the speaker button in its normal and pressed face.
#include <QImage>

namespace content {
QImage renderSpeakerIcon(bool pressed);
}
