/*
 * Turns the colours a button is set up with into the set that one paint uses. ComputeColours takes
 * the face, text and selection colours from the chosen scheme, and gets the edge shades by
 * shifting the face or by reading the palette. System colour indexes pass through TranslateColour
 * and its role table, so the later steps work on plain RGB. Components are taken apart, computed
 * as signed ints and joined again by rgb, which clamps them.
 */
#include "controls/button_colours.h"

#include <algorithm>

namespace {

int red(OleColour c) {
    return static_cast<int>(c & 0xFF);
}
int green(OleColour c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
int blue(OleColour c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
// Clamping keeps a component inside its own byte: a red of 300 would otherwise carry into green,
// and a negative one would set bits of its neighbours.
OleColour rgb(int r, int g, int b) {
    return static_cast<OleColour>(std::clamp(r, 0, 255)) |
           (static_cast<OleColour>(std::clamp(g, 0, 255)) << 8) |
           (static_cast<OleColour>(std::clamp(b, 0, 255)) << 16);
}

// The palette role that stands for each system colour index.
bool systemRole(int index, QPalette::ColorGroup& group, QPalette::ColorRole& role) {
    // The active group is the starting value; grey text and inactive caption text replace it
    // below.
    group = QPalette::Active;
    switch (index) {
    case 0:  // scroll bar
    case 4:  // menu
    case 10: // active border
    case 11: // inactive border
    case 15: // button face
    case 30: // menu bar
        role = QPalette::Button;
        return true;
    case 1:  // desktop
    case 12: // application workspace
        role = QPalette::Mid;
        return true;
    case 2:  // active caption
    case 13: // highlight
    case 27: // gradient active caption
    case 29: // menu highlight
        role = QPalette::Highlight;
        return true;
    case 3:  // inactive caption
    case 28: // gradient inactive caption
        role = QPalette::Dark;
        return true;
    case 5: // window
        role = QPalette::Base;
        return true;
    case 6:  // window frame
    case 21: // 3D dark shadow
        role = QPalette::Shadow;
        return true;
    case 7: // menu text
    case 8: // window text
        role = QPalette::WindowText;
        return true;
    case 9:  // caption text
    case 14: // highlight text
        role = QPalette::HighlightedText;
        return true;
    case 16: // button shadow
        role = QPalette::Dark;
        return true;
    case 17: // grey text
        group = QPalette::Disabled;
        role = QPalette::Text;
        return true;
    case 18: // button text
        role = QPalette::ButtonText;
        return true;
    case 19: // inactive caption text
        group = QPalette::Inactive;
        role = QPalette::WindowText;
        return true;
    case 20: // button highlight
        role = QPalette::Light;
        return true;
    case 22: // 3D light
        role = QPalette::Midlight;
        return true;
    case 23: // tooltip text
        role = QPalette::ToolTipText;
        return true;
    case 24: // tooltip background
        role = QPalette::ToolTipBase;
        return true;
    case 26: // hot-tracked item
        role = QPalette::Link;
        return true;
    // Index 25 and anything above 30 end here, with role still unset.
    default:
        return false;
    }
}

} // namespace

OleColour TranslateColour(OleColour colour, const QPalette& system) {
    // Without the top bit the value is already RGB, and bits 24 to 30 are dropped.
    if (!(colour & SystemColour::Flag)) return colour & 0xFFFFFF;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    // Bits 8 to 30 must be clear: 0x8000000F is the button face, 0x8000010F gives black. Returning
    // here also keeps an unset role from being read.
    if ((colour & 0x7FFFFF00u) != 0 || !systemRole(static_cast<int>(colour & 0xFF), group, role)) return 0;
    return fromQColor(system.color(group, role));
}

// With xp, a blue of 200 and an amount of -32 give 200 - 33 = 167, because -6400 / 192 truncates
// to -33; a blue of 0 stays 0. Halving turns 31 into 15 and -5 into -2.
OleColour ShiftColour(OleColour colour, int amount, bool xp, bool softBevel) {
    if (softBevel) amount /= 2;
    const int b = blue(colour);
    const int newBlue = xp ? b + (b * amount) / 192 : b + amount;
    return rgb(red(colour) + amount, green(colour) + amount, newBlue);
}

// With weight 176 a component of 0 becomes 176, 128 becomes 39 + 176 = 215 and 255 stays 255.
OleColour BlendColours(OleColour colour, int weight) {
    auto mix = [weight](int c) { return std::min(255, ((255 - weight) * c) / 255 + weight); };
    return rgb(mix(red(colour)), mix(green(colour)), mix(blue(colour)));
}

QColor toQColor(OleColour colour) {
    return QColor(red(colour), green(colour), blue(colour));
}

// Alpha is dropped, since the packed value has no place for it.
OleColour fromQColor(const QColor& colour) {
    return rgb(colour.red(), colour.green(), colour.blue());
}

ButtonColours ComputeColours(const ColourSources& in) {
    const QPalette& sys = in.system;
    auto sh = [&](OleColour c, int n) { return ShiftColour(c, n, false, in.softBevel); };
    ButtonColours out;
    switch (in.scheme) {
    case 2:
        out.face = TranslateColour(in.backColor, sys);
        // The shades are distances from the face: a component of 192 gives 223, 239, 128 and 0. A
        // soft bevel halves each distance, so the shadow is then 160.
        out.light = sh(out.face, 31);
        out.highlight = sh(out.face, 47);
        out.shadow = sh(out.face, -64);
        out.dark = sh(out.face, -192);
        out.text = TranslateColour(in.foreColor, sys);
        out.textOver = TranslateColour(in.foreOver, sys);
        out.selection = sh(out.face, -128);
        out.selectionLight = out.face;
        break;
    case 3:
        out.face = 0xC0C0C0;
        out.light = 0xDFDFDF;
        out.highlight = 0xFFFFFF;
        out.shadow = 0x808080;
        out.dark = 0;
        out.text = 0;
        out.textOver = 0;
        out.selection = 0x800000;
        out.selectionLight = 0xD1ADAD;
        break;
    case 4:
        out.face = fromQColor(in.containerBack);
        out.light = sh(out.face, 31);
        out.highlight = sh(out.face, 47);
        out.shadow = sh(out.face, -64);
        out.dark = sh(out.face, -192);
        out.text = fromQColor(in.containerText);
        out.textOver = out.text;
        out.selection = TranslateColour(SystemColour::Highlight, sys);
        // A pale tint of the selection colour, about 69 percent white.
        out.selectionLight = BlendColours(out.selection, 176);
        break;
    default: // 0, 1 and anything else: the system colours
        out.face = TranslateColour(SystemColour::ButtonFace, sys);
        out.light = TranslateColour(SystemColour::Light3D, sys);
        out.highlight = TranslateColour(SystemColour::ButtonHighlight, sys);
        out.shadow = TranslateColour(SystemColour::ButtonShadow, sys);
        out.dark = TranslateColour(SystemColour::DarkShadow3D, sys);
        out.text = TranslateColour(SystemColour::ButtonText, sys);
        out.textOver = out.text;
        out.selection = TranslateColour(SystemColour::Highlight, sys);
        out.selectionLight = BlendColours(out.selection, 176);
        break;
    }
    out.maskRgb = TranslateColour(in.maskColor, sys);
    // Needs the face chosen above, so it comes after the switch. A blue of 128 becomes 160 for
    // type 3 and 176 for the other types.
    out.xpFace = ShiftColour(out.face, 48, in.buttonType == 3, in.softBevel);
    return out;
}
