#pragma once
// The point sounds: each point's Pin Yin name spoken by espeak-ng with its Mandarin voice that
// reads Latin letters as Pin Yin, as a 16-bit mono wave file.
#include <QByteArray>
#include <QString>

namespace content {

class PointSpeaker {
  public:
    // Throws AppError when espeak-ng or its Pin Yin voice cannot be started.
    PointSpeaker();
    ~PointSpeaker();
    PointSpeaker(const PointSpeaker&) = delete;
    PointSpeaker& operator=(const PointSpeaker&) = delete;
    QByteArray wave(const QString& pinyin);

  private:
    int m_rate = 0;
};

// A RIFF wave file around 16-bit mono samples.
QByteArray waveFile(const QByteArray& samples, int rate);

} // namespace content
