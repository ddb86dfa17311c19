#pragma once
// Pieces shared by the pictures of the reference windows (tongue, pulse, theory, bone-length and
// extra-channel pictures): a title band, text boxes, arrows and dimension lines.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <utility>
#include <vector>

namespace content {

// A named picture as the generator writes it.
struct NamedPicture {
    QString name;
    QImage image;
};

// The band across the top of a picture with its title; returns the band's height.
int drawTitleBand(QPainter& p, int width, const QString& title, const QColor& colour, int height = 24,
                  double fontSize = 14);
// A straight arrow from `from` to `to` with its head at `to`.
void drawArrow(QPainter& p, const QPointF& from, const QPointF& to, const QColor& colour, double width = 1.4,
               double head = 6);
// A measured distance: a line between the two points with end bars and its text beside it,
// `side` pixels off the line (positive to the right of the direction from a to b), at `along` of
// the way from a to b.
void drawDimension(QPainter& p, const QPointF& a, const QPointF& b, const QString& text, const QColor& colour,
                   double side = 8, double fontSize = 11, double along = 0.5);
// Text centred on a point.
void drawCentredText(QPainter& p, const QPointF& centre, const QString& text, const QFont& f, const QColor& colour,
                     bool halo = true);
// Lines of text from `topLeft` down, each broken to `width`; returns the bottom.
double drawLines(QPainter& p, const QPointF& topLeft, double width, double bottom, const QStringList& lines,
                 const QFont& f, const QColor& colour, double gap = 2);

// A small deterministic random sequence (a linear congruential generator), so that textures are
// the same in every run and on every machine.
class Dither {
  public:
    explicit Dither(quint32 seed) : m_state(seed) {}
    // A number in [0, 1).
    double next();
    double between(double a, double b) { return a + (b - a) * next(); }

  private:
    quint32 m_state;
};

} // namespace content
