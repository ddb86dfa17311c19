#include "content/point_sounds.h"

#include "platform/app_error.h"

#include <QtEndian>
#include <espeak-ng/speak_lib.h>

namespace content {

namespace {
int collect(short* wav, int count, espeak_EVENT* events) {
    if (wav && count > 0 && events && events->user_data)
        static_cast<QByteArray*>(events->user_data)->append(reinterpret_cast<const char*>(wav), qsizetype(count) * 2);
    return 0;
}

void put32(QByteArray& b, quint32 v) {
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}

void put16(QByteArray& b, quint16 v) {
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}
} // namespace

// espeak-ng is started once per process and never stopped: its espeak_Terminate can wait forever
// on its own queue thread, and a second start in one process needs the first stopped. The process
// ends it. The sample rate, or 0 when it could not start; the error text when the voice is missing.
namespace {
struct Engine {
    int rate = 0;
    QString fault;
};

const Engine& engine() {
    static const Engine e = [] {
        Engine r;
        r.rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (r.rate <= 0) {
            r.fault = QStringLiteral("espeak-ng cannot be started");
            return r;
        }
        if (espeak_SetVoiceByName("cmn-latn-pinyin") != EE_OK) {
            r.fault = QStringLiteral("espeak-ng has no Pin Yin voice (cmn-latn-pinyin)");
            return r;
        }
        espeak_SetParameter(espeakRATE, 140, 0);
        espeak_SetSynthCallback(collect);
        return r;
    }();
    return e;
}
} // namespace

PointSpeaker::PointSpeaker() {
    if (!engine().fault.isEmpty()) throw AppError(5, QStringLiteral("Atlas"), engine().fault);
    m_rate = engine().rate;
}

PointSpeaker::~PointSpeaker() = default;

QByteArray PointSpeaker::wave(const QString& pinyin) {
    QByteArray samples;
    const QByteArray text = pinyin.toLower().toUtf8();
    if (espeak_Synth(text.constData(), size_t(text.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                     &samples) != EE_OK)
        throw AppError(5, QStringLiteral("Atlas"), QStringLiteral("espeak-ng cannot speak \"%1\"").arg(pinyin));
    return waveFile(samples, m_rate);
}

QByteArray waveFile(const QByteArray& samples, int rate) {
    QByteArray b;
    b.append("RIFF");
    put32(b, quint32(36 + samples.size()));
    b.append("WAVEfmt ");
    put32(b, 16);
    put16(b, 1); // PCM
    put16(b, 1); // mono
    put32(b, quint32(rate));
    put32(b, quint32(rate * 2));
    put16(b, 2);
    put16(b, 16);
    b.append("data");
    put32(b, quint32(samples.size()));
    b.append(samples);
    return b;
}

} // namespace content
