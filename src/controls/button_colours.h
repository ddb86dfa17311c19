#pragma once
// Colour arithmetic of the button control. Colours are held as the control stores them: 24-bit
// RGB with red in the low byte (red + 256 x green + 65536 x blue). A value with the top bit set
// names a system colour by its index in the low byte; TranslateColour turns it into RGB.
#include <QColor>
#include <QPalette>
#include <QtGlobal>

using OleColour = quint32;

namespace SystemColour {
constexpr OleColour Flag = 0x80000000u;
constexpr OleColour ButtonFace = Flag | 15u;
constexpr OleColour ButtonShadow = Flag | 16u;
constexpr OleColour ButtonText = Flag | 18u;
constexpr OleColour ButtonHighlight = Flag | 20u;
constexpr OleColour DarkShadow3D = Flag | 21u;
constexpr OleColour Light3D = Flag | 22u;
constexpr OleColour Highlight = Flag | 13u;
} // namespace SystemColour

// The plain RGB value of a colour; system colours are read from the palette's active group.
// An unknown system colour index gives black.
OleColour TranslateColour(OleColour colour, const QPalette& system);

// Moves every component by amount, clamped to 0..255. With xp the blue component moves by
// blue x amount / 192 instead; with softBevel the amount is halved first. Divisions truncate
// toward zero.
OleColour ShiftColour(OleColour colour, int amount, bool xp, bool softBevel);

// The colour mixed with white by weight / 255.
OleColour BlendColours(OleColour colour, int weight);

QColor toQColor(OleColour colour);
OleColour fromQColor(const QColor& colour);

// The drawing colours of one paint.
struct ButtonColours {
    OleColour face = 0;
    OleColour light = 0;
    OleColour highlight = 0;
    OleColour shadow = 0;
    OleColour dark = 0;
    OleColour text = 0;
    OleColour textOver = 0;
    OleColour selection = 0;
    OleColour selectionLight = 0;
    OleColour maskRgb = 0;
    OleColour xpFace = 0;
};

// What the colours are derived from.
struct ColourSources {
    int scheme = 1;     // 0 and 1 system, 2 own colours, 3 fixed classic, 4 the container's
    int buttonType = 2; // type 3 derives its gradient base with the XP rule
    bool softBevel = false;
    OleColour backColor = SystemColour::ButtonFace;
    OleColour foreColor = SystemColour::ButtonText;
    OleColour foreOver = SystemColour::ButtonText;
    OleColour maskColor = 0xC0C0C0;
    QPalette system;      // the system colours
    QColor containerBack; // scheme 4: the container's background
    QColor containerText; // scheme 4: the container's text colour
};

ButtonColours ComputeColours(const ColourSources& in);
