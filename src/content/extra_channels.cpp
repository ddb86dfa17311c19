#include "content/extra_channels.h"

#include "content/atlas_data.h"
#include "content/body_model.h"
#include "content/charts.h"
#include "content/drawing.h"
#include "platform/app_error.h"

#include <QFontMetricsF>
#include <QPainterPath>

namespace content {

namespace {

constexpr int kWidth = 206, kHeight = 344;

// A station of a course: a point of the atlas by its code (in the picture's view), or a place of
// the view in centimetres with an optional name.
struct Station {
    QString code;  // a point of the atlas, or empty
    QPointF place; // used when `code` is empty or the point lies in another view
    QString name;  // the label; the code when empty
    bool label = true; // a dot with its name
    bool dot = true;   // a dot
};

// One stretch of the course: inner stretches are dashed.
struct Stretch {
    std::vector<Station> stations;
    bool inner = false;
};

struct Channel {
    QString file, title;
    View view;
    QRectF model;
    QColor colour;
    std::vector<Stretch> stretches;
    QString note; // a line at the foot of the picture
};

Station pt(const char* code, QPointF fallback = {}) {
    return {QString::fromLatin1(code), fallback, QString(), true, true};
}
// A point of the course marked without its name, where names would crowd.
Station dot(const char* code, QPointF fallback = {}) {
    return {QString::fromLatin1(code), fallback, QString(), false, true};
}
Station via(QPointF place) {
    return {QString(), place, QString(), false, false};
}
// A point of the course passed without a dot, where its dot would cover a named one.
Station through(const char* code) {
    return {QString::fromLatin1(code), QPointF(), QString(), false, false};
}
Station named(const char* name, QPointF place) {
    return {QString(), place, QString::fromLatin1(name), true, true};
}
Station frame(View view, const char* f, double u, double v) {
    return via(placeInView(view, QString::fromLatin1(f), u, v));
}

std::vector<Channel> channels() {
    const View F = View::Front, S = View::Side;
    std::vector<Channel> out;

    // Chong: from the lower abdomen to the perineum and out at ST30, up with the kidney channel
    // to the chest, to the throat and around the lips; a branch down the inner leg.
    {
        Channel c{"x1.jpg", "Chong Channel", F, QRectF(-16, 8, 32, 90), QColor(0xc0, 0x30, 0x30), {}, "Sea of the twelve channels"};
        c.stretches.push_back({{named("uterus", {0, 77.6}), pt("RN1")}, true});
        c.stretches.push_back({{via({0, 77.6}), pt("ST30")}, true});
        Stretch up;
        up.stations.push_back(pt("ST30"));
        for (int n = 11; n <= 21; ++n) {
            const QByteArray code = QStringLiteral("KI%1").arg(n).toLatin1();
            up.stations.push_back(n == 11 || n == 16 || n == 21 ? pt(code.constData()) : dot(code.constData()));
        }
        c.stretches.push_back(up);
        // Dispersing in the chest.
        for (const QPointF& end : {QPointF(6.5, 43.0), QPointF(8.0, 49.0)})
            c.stretches.push_back({{pt("KI21"), via(end)}, true});
        c.stretches.push_back({{pt("KI21"), via({1.4, 40}), via({0.9, 30.5}), via({0.8, 25.0}), via({2.8, 19.0}),
                                via({0, 17.9}), via({-2.8, 19.0}), via({0, 20.4}), via({2.8, 19.0})},
                               false});
        c.stretches.push_back({{pt("ST30"), frame(F, "thigh", 17, 0.8),
                                named("to the foot", placeInView(F, "thigh", 14.5, 0.85)), frame(F, "thigh", 8, 0.85),
                                frame(F, "thigh", 0.5, 0.85), frame(F, "leg", 4, 0.9), frame(F, "leg", 15.5, 0.9),
                                via({6.9, 165.5})},
                               false});
        out.push_back(c);
    }
    // Dai: around the waist like a belt, from below the free end of the eleventh rib.
    {
        Channel c{"x2.jpg", "Dai Channel", S, QRectF(-13, 44, 26, 48), QColor(0x2a, 0x7a, 0x3a), {}, "Binds the channels like a belt"};
        c.stretches.push_back({{named("LR13", {4.0, 61.2}), pt("GB26"), pt("GB27"), pt("GB28")}, false});
        c.stretches.push_back({{named("L2", {-7.0, 64.2}), via({-3.0, 65.8}), pt("GB26")}, false});
        c.stretches.push_back({{pt("GB28"), via({9.2, 78.2})}, false});
        out.push_back(c);
    }
    // Yinwei: from KI9 up the inner leg and the abdomen to the chest and the throat.
    {
        Channel c{"x3.jpg", "Yinwei Channel", F, QRectF(-20, -1, 40, 175), QColor(0x80, 0x38, 0xa0), {}, "Links the yin channels"};
        c.stretches.push_back({{named("KI9", placeInView(F, "leg", 11, 0.95)), frame(F, "leg", 2, 0.95),
                                frame(F, "thigh", 1, 0.9), frame(F, "thigh", 10, 0.8), frame(F, "thigh", 17.5, 0.55),
                                pt("SP13"), pt("SP15"), pt("SP16"), pt("LR14"), via({4.5, 36.0}), via({2.0, 31.0}),
                                pt("RN22"), pt("RN23")},
                               false});
        out.push_back(c);
    }
    // Yangwei: from BL63 up the outer leg and the side of the trunk to the shoulder, the nape and
    // over the side of the head to the forehead.
    {
        Channel c{"x4.jpg", "Yangwei Channel", S, QRectF(-14, -1, 28, 175), QColor(0x20, 0x60, 0xb0), {}, "Links the yang channels"};
        c.stretches.push_back(
            {{pt("BL63"), via({3.0, 160.5}), pt("GB35"), frame(S, "thigh", 2, 0.0), frame(S, "thigh", 12, 0.05),
              pt("GB29"), via({0.0, 70.0}), via({-1.5, 52.0}), via({-3.0, 38.5}), named("SI10", {-3.6, 35.0}),
              named("SJ15", {-6.0, 31.5}), pt("GB21"), via({-5.2, 25.0}), via({-8.0, 19.2}), pt("GB20"),
              dot("GB19"), dot("GB18"), dot("GB17"), dot("GB16"), dot("GB15"), pt("GB14"), dot("GB13")},
             false});
        out.push_back(c);
    }
    // Yinqiao: from the inner ankle up the inner leg, over the abdomen and chest, beside the
    // throat to the inner corner of the eye.
    {
        Channel c{"x5.jpg", "Yinqiao Channel", F, QRectF(-20, -1, 40, 175), QColor(0x1a, 0x80, 0x80), {}, "Governs the closing of the eyes"};
        c.stretches.push_back({{named("KI2", {5.6, 166.6}), named("KI6", {6.0, 162.6}),
                                named("KI8", placeInView(F, "leg", 14, 1.0)), frame(F, "leg", 6, 0.95),
                                frame(F, "thigh", 1, 0.9), frame(F, "thigh", 12, 0.75), via({2.0, 82.5}),
                                via({3.2, 66.0}), via({4.0, 50.0}), via({4.0, 38.0}), pt("ST12"), pt("ST9"),
                                via({2.6, 18.5}), via({2.2, 15.0}), named("BL1", {1.2, 12.0})},
                               false});
        out.push_back(c);
    }
    // Yangqiao: from the outer ankle up the outer leg and the side of the trunk to the shoulder,
    // beside the mouth and nose to the inner corner of the eye, and over the head to GB20.
    {
        Channel c{"x6.jpg", "Yangqiao Channel", S, QRectF(-14, -1, 28, 175), QColor(0xc0, 0x60, 0x10), {}, "Governs the opening of the eyes"};
        c.stretches.push_back(
            {{pt("BL62"), through("BL61"), named("BL59", {-2.9, 151.5}), frame(S, "leg", 8, -0.6),
              frame(S, "thigh", 3, -0.3), frame(S, "thigh", 14, -0.2), pt("GB29"), via({-1.0, 70.0}),
              via({-2.5, 52.0}), via({-2.4, 40.0}), named("SI10", {-2.6, 35.5}), named("LI15", {0.9, 32.8}),
              via({3.0, 27.0}), via({6.0, 22.0}), named("ST4", {8.3, 18.9}), via({8.6, 16.7}),
              via({8.6, 13.4}), pt("BL1")},
             false});
        c.stretches.push_back({{pt("BL1"), via({8.6, 6.0}), via({5.0, 1.6}), via({-1.0, 0.3}), via({-6.0, 2.6}),
                                via({-8.6, 8.0}), via({-8.2, 13.5}), pt("GB20")},
                               false});
        out.push_back(c);
    }
    return out;
}

QPointF place(const Station& s, const Channel& c, const Atlas& atlas) {
    if (!s.code.isEmpty()) {
        const AtlasPoint* p = atlas.point(s.code);
        if (!p) throw AppError(5, QStringLiteral("Atlas"), QStringLiteral("%1: no point %2").arg(c.file, s.code));
        if (p->view == c.view) return p->model;
        if (s.place.isNull())
            throw AppError(5, QStringLiteral("Atlas"),
                           QStringLiteral("%1: %2 is not in the picture's view").arg(c.file, s.code));
    }
    return s.place;
}

// The stations that are named, and the other stations drawn as dots; radius and outline in pixels.
constexpr double kStationRadius = 2.4, kStationOutline = 0.8, kDotRadius = 1.8, kDotOutline = 0.6;

QImage renderChannel(const Channel& c, const Atlas& atlas, LabelLayout* layout) {
    QImage image = canvas(kWidth, kHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const int top = drawTitleBand(p, kWidth, c.title, c.colour.darker(130), 22, 13);
    const int noteHeight = 18;
    const Panel panel{c.view, c.model, QRect(0, top, kWidth, kHeight - top - noteHeight), QString()};
    const QTransform t = panel.transform();
    p.save();
    p.setClipRect(panel.pixels);
    drawFigure(p, figure(c.view), t);

    LabelPlacer placer(panel.pixels, 2);
    std::vector<std::pair<QPointF, QString>> labels;
    std::vector<QPointF> dots;
    for (const Stretch& s : c.stretches) {
        QPolygonF line;
        for (const Station& st : s.stations) {
            const QPointF at = t.map(place(st, c, atlas));
            line << at;
            if (st.dot && !st.label) dots.push_back(at);
            if (st.label) {
                const QString text = st.name.isEmpty() ? st.code : st.name;
                bool seen = false;
                for (const auto& l : labels) seen = seen || l.second == text;
                if (!seen) {
                    labels.push_back({at, text});
                    placer.addMarker(at, kStationRadius + kStationOutline / 2);
                    placer.addPoint(at);
                }
            }
        }
        QPen pen(c.colour, 2.2, s.inner ? Qt::DashLine : Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        if (s.inner) pen.setDashPattern({2.0, 1.6});
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(line);
    }
    const QFont f = font(9, true);
    p.setPen(QPen(Qt::white, kDotOutline));
    p.setBrush(c.colour);
    for (const QPointF& at : dots) {
        p.drawEllipse(at, kDotRadius, kDotRadius);
        placer.addMarker(at, kDotRadius + kDotOutline / 2);
    }
    p.setPen(QPen(Qt::white, kStationOutline));
    for (const auto& [at, text] : labels)
        p.drawEllipse(at, kStationRadius, kStationRadius);
    for (const auto& [at, text] : labels)
        placer.request(text, at, LabelPlacer::labelShape(f, text),
                       at.x() >= panel.pixels.center().x() ? 1 : -1);
    const std::vector<LabelPlacer::Placed> placed = placer.placeAll();
    for (size_t k = 0; k < labels.size(); ++k)
        drawLabel(p, placed[k], labels[k].second, f, c.colour.darker(150), QPen(c.colour.darker(140), 0.6));
    p.restore();
    if (layout) *layout = placer.layout();
    p.setPen(QPen(QColor(0xd8, 0xd0, 0xc8), 1));
    p.drawLine(QPointF(0, kHeight - noteHeight + 0.5), QPointF(kWidth, kHeight - noteHeight + 0.5));
    drawCentredText(p, QPointF(kWidth / 2.0, kHeight - noteHeight / 2.0), c.note, font(10, false, true),
                    QColor(0x50, 0x50, 0x50), false);
    return image;
}

} // namespace

std::vector<NamedPicture> renderExtraChannelPictures(const Atlas& atlas, std::vector<LabelLayout>* labels) {
    std::vector<NamedPicture> out;
    for (const Channel& c : channels()) {
        LabelLayout layout;
        out.push_back({c.file, renderChannel(c, atlas, &layout)});
        if (labels) labels->push_back(layout);
    }
    return out;
}

} // namespace content
