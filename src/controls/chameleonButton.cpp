/*
 * Draws a push button in one of several looks into an off-screen image and turns mouse, key and
 * access-key input into signals. Setters of drawing properties store the value, refresh what
 * derives from it and ask for a repaint. Redraw decides whether a new face is needed, renderFace
 * draws fill, look, caption and picture into m_face, and paintEvent copies that image to the
 * widget. Layout runs in order: size, focus rectangle, caption, then picture, which sits beside
 * the caption. m_isOver, m_hasFocus and m_lastState choose the variant drawn.
 */
#include "controls/chameleonButton.h"

#include "controls/button_canvas.h"
#include "controls/button_keys.h"
#include "controls/button_picture.h"
#include "controls/button_shape.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QShortcutEvent>
#include <algorithm>
#include <cmath>

namespace {

// Strokes whose colours are fixed: the outline and inner borders of the gradient look.
constexpr OleColour kOutline = 0x733C00;
constexpr OleColour kOutlineCorner = 0x7B4D10;
constexpr OleColour kType5CaptionFrame = 0xCC9999;

// Read as 64-bit because system colours have the top bit set and don't fit a signed int. A stored
// -2147483633 also works: the cast turns it into 0x8000000F, the button face.
OleColour colourOf(const QVariant& v) {
    return static_cast<OleColour>(v.toLongLong());
}

// A value of another type, or an invalid one, gives a null image, which the rest of the class
// treats as no picture.
QImage imageOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QImage) return v.value<QImage>();
    if (v.typeId() == QMetaType::QPixmap) return v.value<QPixmap>().toImage();
    return {};
}

} // namespace

chameleonButton::chameleonButton(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is held, and mouseMoveEvent could not
    // start the hover state.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A new instance: its name as caption, type 2, scheme 1, the system colours.
    m_caption = objectName();
    // Must come before the next two lines, which copy the computed face and text into the own
    // colours.
    ComputeColours();
    m_backColor = m_backOver = m_colours.face;
    m_foreColor = m_foreOver = m_colours.text;
    CalcCaptionRect();
}

// ---------------------------------------------------------------------------------------------
// Properties

void chameleonButton::setButtonType(int type) {
    m_buttonType = type;
    // Type 11 fills no face, so Qt has to paint the background behind it; the other types cover
    // their whole area and can skip that work.
    setAttribute(Qt::WA_OpaquePaintEvent, type != 11);
    ComputeColours(); // the gradient base of type 3 follows its own rule
    // The mask and the focus rectangle depend on the type, so the resize path is run although the
    // size is the same.
    resizeProcessing(true);
}

void chameleonButton::setColorScheme(int scheme) {
    m_colorScheme = scheme;
    ComputeColours();
    repaintNormal();
}

void chameleonButton::setCaption(const QString& caption) {
    m_caption = caption;
    // The access key comes from the caption's "&", so the grabbed shortcut has to follow each
    // change of caption.
    updateAccessKey();
    CalcCaptionRect();
    repaintNormal();
}

void chameleonButton::setBackColor(OleColour colour) {
    m_backColor = colour;
    ComputeColours();
    repaintLastState();
}

void chameleonButton::setBackOver(OleColour colour) {
    m_backOver = colour;
    ComputeColours();
    repaintLastState();
}

void chameleonButton::setForeColor(OleColour colour) {
    m_foreColor = colour;
    ComputeColours();
    repaintLastState();
}

void chameleonButton::setForeOver(OleColour colour) {
    m_foreOver = colour;
    ComputeColours();
    repaintLastState();
}

void chameleonButton::setMaskColor(OleColour colour) {
    m_maskColor = colour;
    ComputeColours();
    repaintLastState();
}

// Changes a copy of the font and hands it back to the widget. There is no layout or repaint here:
// setFont leads to a FontChange event when the font differs, and changeEvent does both. The other
// font setters work the same way.
void chameleonButton::setFontBold(bool on) {
    QFont f = font();
    f.setBold(on);
    setFont(f);
}

void chameleonButton::setFontItalic(bool on) {
    QFont f = font();
    f.setItalic(on);
    setFont(f);
}

void chameleonButton::setFontUnderline(bool on) {
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
}

short chameleonButton::FontSize() const {
    // Rounds to a whole number, so 8.25 points read as 8. A font sized in pixels has no point
    // size, and Qt then reports -1.
    return static_cast<short>(std::lrint(font().pointSizeF()));
}

void chameleonButton::setFontSize(short points) {
    QFont f = font();
    f.setPointSize(points);
    setFont(f);
}

void chameleonButton::setFontName(const QString& name) {
    QFont f = font();
    f.setFamily(name);
    setFont(f);
}

void chameleonButton::setShowFocusRect(bool on) {
    m_showFocusRect = on;
    repaintLastState();
}

void chameleonButton::setSoftBevel(bool on) {
    m_softBevel = on;
    ComputeColours();
    repaintLastState();
}

void chameleonButton::setMousePointer(short code) {
    // Other codes are ignored, which keeps the pointer code a valid index into the table in
    // applyMousePointer.
    if (!((code >= 0 && code <= 15) || code == 99)) return;
    m_mousePointer = code;
    applyMousePointer();
}

void chameleonButton::setMouseIcon(const QCursor& icon) {
    m_mouseIcon = icon;
    m_hasMouseIcon = true;
    applyMousePointer();
}

void chameleonButton::clearMouseIcon() {
    m_mouseIcon = QCursor();
    m_hasMouseIcon = false;
    applyMousePointer();
}

// Both branches replace the pointer code and the icon, so a pointer set earlier is lost. Turning
// the hand off leaves code 1, the arrow, and no icon.
void chameleonButton::setHandPointer(bool on) {
    m_handPointer = on;
    if (on) {
        m_mouseIcon = QCursor(Qt::PointingHandCursor);
        m_hasMouseIcon = true;
        m_mousePointer = 99;
    } else {
        m_mouseIcon = QCursor();
        m_hasMouseIcon = false;
        m_mousePointer = 1;
    }
    applyMousePointer();
}

void chameleonButton::applyMousePointer() {
    static const Qt::CursorShape shapes[] = {
        Qt::ArrowCursor,     Qt::ArrowCursor,   Qt::CrossCursor,     Qt::IBeamCursor,
        Qt::ArrowCursor,     Qt::SizeAllCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
        Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::UpArrowCursor,   Qt::WaitCursor,
        Qt::ForbiddenCursor, Qt::BusyCursor,    Qt::WhatsThisCursor, Qt::SizeAllCursor};
    // Code 0, and code 99 with no icon, remove the widget's own cursor, so the parent's applies
    // again.
    if (m_mousePointer == 0 || (m_mousePointer == 99 && !m_hasMouseIcon)) {
        unsetCursor();
    } else if (m_mousePointer == 99) {
        setCursor(m_mouseIcon);
    } else {
        // Codes 1 to 15 index the table directly, so the order of its entries matters.
        setCursor(shapes[m_mousePointer]);
    }
}

void chameleonButton::setPictureNormal(const QImage& picture) {
    m_pictureNormal = picture;
    // The prepared copy has the mask colour baked in, so it is made from the current colours. The
    // size comes next, then the caption, which leaves room for the picture.
    m_drawNormal = PrepareButtonPicture(picture, m_colours.maskRgb);
    GetPictureSize();
    CalcCaptionRect();
    repaintLastState();
}

void chameleonButton::setPictureOver(const QImage& picture) {
    m_pictureOver = picture;
    m_drawOver = PrepareButtonPicture(picture, m_colours.maskRgb);
    // A hover picture takes no part in the layout: it is drawn at the normal picture's place and
    // size.
    if (m_isOver) repaintLastState();
}

void chameleonButton::setPicturePosition(int position) {
    m_picturePosition = position;
    CalcCaptionRect();
    repaintLastState();
}

void chameleonButton::setUseMaskColor(bool on) {
    m_useMaskColor = on;
    if (!m_pictureNormal.isNull()) repaintLastState();
}

void chameleonButton::setUseGreyscale(bool on) {
    m_useGreyscale = on;
    if (!m_pictureNormal.isNull()) repaintLastState();
}

void chameleonButton::setSpecialEffect(int effect) {
    m_specialEffect = effect;
    repaintLastState();
}

void chameleonButton::setCheckBoxBehaviour(bool on) {
    m_checkBoxBehaviour = on;
    repaintLastState();
}

void chameleonButton::setValue(bool on) {
    m_value = on;
    // The value changes the face only in check box behaviour, where Redraw turns a set value into
    // the pressed state.
    if (m_checkBoxBehaviour) repaintNormal();
}

void chameleonButton::setDisplayAsDefault(bool on) {
    m_displayAsDefault = on;
    repaintLastState();
}

void chameleonButton::Refresh() {
    ComputeColours();
    CalcCaptionRect();
    // Set before the repaint because Redraw returns without drawing while the flag is off.
    m_refreshEnabled = true;
    repaintLastState();
}

void chameleonButton::DisableRefresh() {
    m_refreshEnabled = false;
}

// ---------------------------------------------------------------------------------------------
// Stored properties

const QStringList& chameleonButton::propertyKeys() {
    static const QStringList keys = {
        QStringLiteral("BTYPE"),   QStringLiteral("TX"),     QStringLiteral("ENAB"),  QStringLiteral("FONT"),
        QStringLiteral("COLTYPE"), QStringLiteral("FOCUSR"), QStringLiteral("BCOL"),  QStringLiteral("BCOLO"),
        QStringLiteral("FCOL"),    QStringLiteral("FCOLO"),  QStringLiteral("MCOL"),  QStringLiteral("MPTR"),
        QStringLiteral("MICON"),   QStringLiteral("PICN"),   QStringLiteral("PICH"),  QStringLiteral("UMCOL"),
        QStringLiteral("SOFT"),    QStringLiteral("PICPOS"), QStringLiteral("NGREY"), QStringLiteral("FX"),
        QStringLiteral("HAND"),    QStringLiteral("CHECK"),  QStringLiteral("VALUE")};
    return keys;
}

// Restores the button from a map of stored values, with a default for each missing key. Fields are
// assigned directly where possible, so that the costly steps (colours, pictures, layout, mask) run
// once at the end, when the values they depend on are in place.
void chameleonButton::readProperties(const QVariantMap& bag) {
    QHash<QString, QVariant> stored;
    for (auto it = bag.cbegin(); it != bag.cend(); ++it)
        stored.insert(it.key().toUpper(), it.value());
    auto value = [&](const char* key, const QVariant& fallback) {
        const auto it = stored.constFind(QLatin1String(key));
        return it == stored.cend() ? fallback : *it;
    };

    m_buttonType = value("BTYPE", 2).toInt();
    m_caption = value("TX", QString()).toString();
    const bool enabled = value("ENAB", true).toBool();
    const QVariant storedFont = value("FONT", QVariant());
    // A missing or unusable font leaves the present one. setFont may send a FontChange event while
    // the remaining fields still hold old values; the closing steps compute everything again.
    if (storedFont.isValid() && storedFont.canConvert<QFont>()) setFont(storedFont.value<QFont>());
    m_colorScheme = value("COLTYPE", 1).toInt();
    m_showFocusRect = value("FOCUSR", true).toBool();
    m_backColor = colourOf(value("BCOL", SystemColour::ButtonFace));
    // Falls back to the back colour just read, so a button stored without a hover colour looks the
    // same under the pointer. The order of these two lines matters, as it does for the text
    // colours below.
    m_backOver = colourOf(value("BCOLO", m_backColor));
    m_foreColor = colourOf(value("FCOL", SystemColour::ButtonText));
    m_foreOver = colourOf(value("FCOLO", m_foreColor));
    m_maskColor = colourOf(value("MCOL", 0xC0C0C0u));
    setMousePointer(static_cast<short>(value("MPTR", 0).toInt()));
    const QVariant icon = value("MICON", QVariant());
    // A stored icon can be a cursor, or an image or pixmap that is made into one; anything else
    // clears the icon.
    if (icon.typeId() == QMetaType::QCursor)
        setMouseIcon(icon.value<QCursor>());
    else if (const QImage img = imageOf(icon); !img.isNull())
        setMouseIcon(QCursor(QPixmap::fromImage(img)));
    else
        clearMouseIcon();
    m_pictureNormal = imageOf(value("PICN", QVariant()));
    m_pictureOver = imageOf(value("PICH", QVariant()));
    m_useMaskColor = value("UMCOL", true).toBool();
    m_softBevel = value("SOFT", false).toBool();
    m_picturePosition = value("PICPOS", 0).toInt();
    m_useGreyscale = value("NGREY", false).toBool();
    m_specialEffect = value("FX", 0).toInt();
    // The pointer and icon always follow HandPointer after reading.
    setHandPointer(value("HAND", false).toBool());
    m_checkBoxBehaviour = value("CHECK", false).toBool();
    m_value = value("VALUE", false).toBool();

    setEnabled(enabled);
    // Set here as well because m_buttonType was assigned without going through setButtonType.
    setAttribute(Qt::WA_OpaquePaintEvent, m_buttonType != 11);
    ComputeColours();
    // Called explicitly, since ComputeColours prepares pictures only when the mask colour has
    // changed, and here the pictures themselves are new.
    preparePictures();
    GetPictureSize();
    updateAccessKey();
    resizeProcessing(true); // draws only on a visible button
}

// Writes the values as they were set, not the computed ones: system colours keep their index, and
// the original pictures are stored rather than the prepared copies. A missing picture or icon
// becomes an invalid value, which readProperties takes for none.
QVariantMap chameleonButton::writeProperties() const {
    auto picture = [](const QImage& img) { return img.isNull() ? QVariant() : QVariant(img); };
    QVariantMap bag;
    bag.insert(QStringLiteral("BTYPE"), m_buttonType);
    bag.insert(QStringLiteral("TX"), m_caption);
    bag.insert(QStringLiteral("ENAB"), Enabled());
    bag.insert(QStringLiteral("FONT"), font());
    bag.insert(QStringLiteral("COLTYPE"), m_colorScheme);
    bag.insert(QStringLiteral("FOCUSR"), m_showFocusRect);
    bag.insert(QStringLiteral("BCOL"), m_backColor);
    bag.insert(QStringLiteral("BCOLO"), m_backOver);
    bag.insert(QStringLiteral("FCOL"), m_foreColor);
    bag.insert(QStringLiteral("FCOLO"), m_foreOver);
    bag.insert(QStringLiteral("MCOL"), m_maskColor);
    bag.insert(QStringLiteral("MPTR"), static_cast<int>(m_mousePointer));
    bag.insert(QStringLiteral("MICON"), m_hasMouseIcon ? QVariant::fromValue(m_mouseIcon) : QVariant());
    bag.insert(QStringLiteral("PICN"), picture(m_pictureNormal));
    bag.insert(QStringLiteral("PICH"), picture(m_pictureOver));
    bag.insert(QStringLiteral("UMCOL"), m_useMaskColor);
    bag.insert(QStringLiteral("SOFT"), m_softBevel);
    bag.insert(QStringLiteral("PICPOS"), m_picturePosition);
    bag.insert(QStringLiteral("NGREY"), m_useGreyscale);
    bag.insert(QStringLiteral("FX"), m_specialEffect);
    bag.insert(QStringLiteral("HAND"), m_handPointer);
    bag.insert(QStringLiteral("CHECK"), m_checkBoxBehaviour);
    bag.insert(QStringLiteral("VALUE"), m_value);
    return bag;
}

// ---------------------------------------------------------------------------------------------
// Layout

void chameleonButton::ComputeColours() {
    // Gathers the inputs from the properties and the palettes. A button without a parent uses its
    // own palette in place of the container's.
    ColourSources s;
    s.scheme = m_colorScheme;
    s.buttonType = m_buttonType;
    s.softBevel = m_softBevel;
    s.backColor = m_backColor;
    s.foreColor = m_foreColor;
    s.foreOver = m_foreOver;
    s.maskColor = m_maskColor;
    s.system = palette();
    const QWidget* container = parentWidget();
    s.containerBack = container ? container->palette().color(container->backgroundRole())
                                : palette().color(QPalette::Window);
    s.containerText = container ? container->palette().color(container->foregroundRole())
                                : palette().color(QPalette::WindowText);
    // Kept because the prepared pictures contain the mask colour. When it changes, they have to be
    // made again, or the old mask would be drawn as a visible colour.
    const OleColour oldMask = m_colours.maskRgb;
    // The leading :: picks the free function; without it the member would hide it.
    m_colours = ::ComputeColours(s);
    if (m_colours.maskRgb != oldMask) preparePictures();
}

// The size of the normal picture serves the hover picture too. With no normal picture it is 0 x 0,
// which makes the caption use the full width.
void chameleonButton::GetPictureSize() {
    m_pictureWidth = m_pictureNormal.isNull() ? 0 : m_pictureNormal.width();
    m_pictureHeight = m_pictureNormal.isNull() ? 0 : m_pictureNormal.height();
}

void chameleonButton::preparePictures() {
    m_drawNormal = PrepareButtonPicture(m_pictureNormal, m_colours.maskRgb);
    m_drawOver = PrepareButtonPicture(m_pictureOver, m_colours.maskRgb);
}

void chameleonButton::CalcCaptionRect() {
    layoutCaption(font());
}

// Places the caption in two steps: it chooses the box the picture leaves free and measures the
// wrapped text in it, then centres the result. The font is a parameter so that the bold default
// caption can be laid out without changing the widget's font. It ends by placing the picture, so
// callers need not do that.
void chameleonButton::layoutCaption(const QFont& captionFont) {
    m_captionFont = captionFont;
    const int w = m_clientWidth;
    const int h = m_clientHeight;
    int l = m_pressedCaptionRect.left();
    int t = m_pressedCaptionRect.top();
    // Computed as left plus width because QRect::right() is one less, while the boxes here leave
    // out their right and bottom edges.
    int r = m_pressedCaptionRect.left() + m_pressedCaptionRect.width();
    int b = m_pressedCaptionRect.top() + m_pressedCaptionRect.height();
    switch (m_picturePosition) {
    case 0:
        l = m_pictureWidth + 1, t = 1, r = w - 2, b = h - 2;
        break;
    case 1:
        l = 1, t = 1, r = w - 2 - m_pictureWidth, b = h - 2;
        break;
    case 2:
        l = 1, t = m_pictureHeight + 1, r = w - 2, b = h - 2;
        break;
    case 3:
        l = 1, t = 1, r = w - 2, b = h - 2 - m_pictureHeight;
        break;
    case 4:
        l = 1, t = 1, r = w - 2, b = h - 2;
        break;
    default:
        break;
    }
    // Measured with the widget as device, so its resolution counts. The box is at least 1 pixel
    // each way, and the mnemonic flag keeps the "&" from adding to the width.
    const QFontMetrics fm(captionFont, this);
    const QRect measured = m_caption.isEmpty()
                               ? QRect()
                               : fm.boundingRect(QRect(l, t, std::max(r - l, 1), std::max(b - t, 1)),
                                                 Qt::TextWordWrap | Qt::TextShowMnemonic, m_caption);
    m_captionWidth = measured.width();
    m_captionHeight = measured.height();
    int dx = 0;
    int dy = 0;
    switch (m_picturePosition) {
    case 0:
    case 2:
    case 4:
        dx = (w - m_captionWidth) / 2;
        dy = (h - m_captionHeight) / 2;
        break;
    case 1:
        // The picture and a gap of 4 are taken off before centring. For a width of 100, a caption
        // of 40 and a picture of 16, dx is 20 and the caption starts at 21; the picture then goes
        // to 21 + 40 + 4 = 65.
        dx = (w - m_captionWidth - m_pictureWidth - 4) / 2;
        dy = (h - m_captionHeight) / 2;
        break;
    case 3:
        dx = (w - m_captionWidth) / 2;
        dy = (h - m_captionHeight - m_pictureHeight - 4) / 2;
        break;
    default:
        break;
    }
    m_captionRect = QRect(l + dx, t + dy, m_captionWidth, m_captionHeight);
    // The pressed caption sits one pixel right and down. The disabled looks use the same rectangle
    // for the light copy behind their text.
    m_pressedCaptionRect = m_captionRect.translated(1, 1);
    CalcPicturePosition();
}

// Places the picture beside the caption rectangle, which must be current. With no picture at all
// the old position stays, as nothing reads it for drawing.
void chameleonButton::CalcPicturePosition() {
    if (m_pictureNormal.isNull() && m_pictureOver.isNull()) return;
    const int w = m_clientWidth;
    const int h = m_clientHeight;
    const bool hasText =
        std::any_of(m_caption.cbegin(), m_caption.cend(), [](QChar ch) { return ch != QLatin1Char(' '); });
    // A caption that is empty or just spaces leaves nothing to sit beside, so the picture is
    // centred, as it is for position 4.
    if (hasText && m_picturePosition != 4) {
        const int right = m_captionRect.left() + m_captionRect.width();
        const int bottom = m_captionRect.top() + m_captionRect.height();
        switch (m_picturePosition) {
        case 0:
            m_pictureLeft = m_captionRect.left() - m_pictureWidth - 4;
            m_pictureTop = (h - m_pictureHeight) / 2;
            break;
        case 1:
            m_pictureLeft = right + 4;
            m_pictureTop = (h - m_pictureHeight) / 2;
            break;
        case 2:
            m_pictureLeft = (w - m_pictureWidth) / 2;
            m_pictureTop = m_captionRect.top() - m_pictureHeight - 2;
            break;
        case 3:
            m_pictureLeft = (w - m_pictureWidth) / 2;
            m_pictureTop = bottom + 2;
            break;
        default:
            break;
        }
    } else {
        m_pictureLeft = (w - m_pictureWidth) / 2;
        m_pictureTop = (h - m_pictureHeight) / 2;
    }
}

// Brings everything that depends on size or type up to date: client size, focus rectangle, layout
// and window mask. The client size comes first because the later steps and the painting read it.
void chameleonButton::resizeProcessing(bool paint) {
    m_clientWidth = width();
    m_clientHeight = height();
    m_focusRect = ButtonFocusRect(m_buttonType, m_clientWidth, m_clientHeight);
    CalcCaptionRect();
    const QRegion region = MakeButtonRegion(m_buttonType, m_clientWidth, m_clientHeight);
    // A region equal to the full rectangle needs no mask. A zero-sized button also lands here, as
    // both regions are then empty.
    if (region == QRegion(rect()))
        clearMask();
    else
        setMask(region);
    // A height of 0 has no face to draw.
    if (paint && m_clientHeight != 0) repaintNormal();
}

void chameleonButton::updateAccessKey() {
    // The old shortcut is given back first; otherwise the former access key would still click the
    // button. An id of 0 means none is held.
    if (m_shortcutId != 0) {
        releaseShortcut(m_shortcutId);
        m_shortcutId = 0;
    }
    const QChar key = AccessKeyOf(m_caption);
    if (key.isNull()) return;
    // "&Save" gives the key s and the shortcut Alt+S.
    const QKeySequence seq(QStringLiteral("Alt+") + key.toUpper(), QKeySequence::PortableText);
    if (!seq.isEmpty()) m_shortcutId = grabShortcut(seq);
}

// ---------------------------------------------------------------------------------------------
// Painting

OleColour chameleonButton::sh(OleColour c, int n) const {
    return ShiftColour(c, n, false, m_softBevel);
}
OleColour chameleonButton::shx(OleColour c, int n) const {
    return ShiftColour(c, n, true, m_softBevel);
}

void chameleonButton::Redraw(int state, bool force) {
    // A checked check box looks pressed whatever the caller asks for. This comes before the
    // comparison below, so releasing the mouse on a checked button causes no new drawing.
    if (m_checkBoxBehaviour && m_value) state = StatePressed;
    // An unforced call draws only for a new caption or state. Changes of colour, hover or focus
    // don't show up in this test and need force.
    if (!force && m_caption == m_lastCaption && state == m_lastState) return;
    // Returns before the state is stored, so a state asked for while drawing is off is not
    // remembered.
    if (m_clientHeight == 0 || !m_refreshEnabled) return;
    m_lastState = state;
    m_lastCaption = m_caption;
    if (!isVisible()) {
        // Drawn when it is next painted; showing the button repaints it anyway.
        m_faceStale = true;
        return;
    }
    renderFace();
    update();
}

// Draws the complete face into m_face: fill, then the look with its caption, then the picture. It
// reads m_lastState and the hover and focus flags, so they must be set before the call.
void chameleonButton::renderFace() {
    m_faceStale = false;
    ++m_renderCount;
    const int w = m_clientWidth;
    const int h = m_clientHeight;
    if (m_face.size() != QSize(w, h)) {
        m_face = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        // Gives the image the widget's resolution so that fonts in points come out at the size
        // layoutCaption measured. At 96 dots per inch this is 3780 dots per metre.
        m_face.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
        m_face.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    }
    // Clears the former face. Type 11 gets no fill afterwards, so old strokes would otherwise
    // remain.
    m_face.fill(Qt::transparent);

    // The hover face of scheme 2 is drawn in BackOver.
    const bool swapped = m_isOver && m_colorScheme == 2;
    const OleColour ownBack = m_backColor;
    if (swapped) {
        // BackColor is replaced for the length of this paint and put back at the end. A return
        // added in between would leave the hover colour as the stored property.
        m_backColor = m_backOver;
        ComputeColours();
    }

    ButtonCanvas c(m_face);
    // The transparent look lets the parent show through instead of a face colour.
    if (m_buttonType != 11) c.fill(0, 0, w, h, m_colours.face);
    int pictureMode = -1;
    // Disabled comes before the last state, so a button disabled while held down does not stay
    // pressed.
    if (!isEnabled()) {
        paintDisabled(c);
        pictureMode = 2;
    } else if (m_lastState == StateNormal) {
        paintLook(c, false);
        pictureMode = 0;
    } else if (m_lastState == StatePressed) {
        paintLook(c, true);
        pictureMode = 1;
    }
    // Comes after the look because the picture lies on the face, and because PlacePicture reads
    // the caption mode the look has left.
    if (pictureMode >= 0) PlacePicture(c, pictureMode);

    if (swapped) {
        m_backColor = ownBack;
        ComputeColours();
    }
}

// Draws the normal or pressed face of one look over the fill. Strokes overwrite what is below
// them, so in most looks the caption comes before the frame and the frame stays whole when a
// caption is too large.
void chameleonButton::paintLook(ButtonCanvas& c, bool pressed) {
    const ButtonColours& k = m_colours;
    const int w = m_clientWidth;
    const int h = m_clientHeight;
    const int hover = m_isOver ? 1 : 0;
    const bool markedDefault = m_showFocusRect && m_displayAsDefault;
    switch (m_buttonType) {
    case 1:
        DrawCaption(c, pressed ? 2 : hover);
        if (pressed)
            c.bevel(k.shadow, k.highlight, k.shadow, k.highlight, -1, false);
        else
            c.bevel(k.highlight, k.shadow, k.highlight, k.shadow, -1, false);
        c.frame(0, 0, w, h, k.dark);
        DrawFocusRectangle(c);
        break;
    case 2:
        DrawCaption(c, pressed ? 2 : hover);
        if (!pressed && markedDefault) {
            // The default button has a dark frame around it, so its bevel moves one pixel inwards
            // to make room.
            c.bevel(k.highlight, k.dark, k.light, k.shadow, -1, false);
            DrawFocusRectangle(c);
            c.frame(0, 0, w, h, k.dark);
        } else if (!pressed) {
            c.bevel(k.highlight, k.dark, k.light, k.shadow, 0, false);
        } else if (markedDefault) {
            c.frame(0, 0, w, h, k.dark);
            c.frame(1, 1, w - 2, h - 2, k.shadow);
            DrawFocusRectangle(c);
        } else {
            c.bevel(k.dark, k.highlight, k.shadow, k.light, 0, false);
        }
        break;
    case 3:
        paintType3(c, pressed);
        break;
    case 4:
        if (pressed) {
            const OleColour s16 = sh(k.shadow, -16);
            const OleColour s32 = sh(k.shadow, -32);
            const OleColour s64 = sh(k.shadow, -64);
            c.fill(1, 1, w - 2, h - 2, s16);
            // DrawCaptionOffset reads xpFace for this type, so it holds the darker pressed fill
            // while the caption is drawn and then returns to the value ComputeColours gives type
            // 4.
            m_colours.xpFace = s16; // the base of the caption's special effect
            DrawCaption(c, 2);
            m_colours.xpFace = sh(k.face, 48);
            c.frame(0, 0, w, h, k.dark);
            c.frame(1, 1, w - 2, h - 2, s64);
            c.frame(2, 2, w - 4, h - 4, s32);
            c.pixel(2, 2, s64);
            c.pixel(3, 3, s32);
            c.pixel(1, 1, k.dark);
            c.pixel(1, h - 2, k.dark);
            c.pixel(w - 2, 1, k.dark);
            c.pixel(w - 2, h - 2, k.dark);
            c.line(w - 3, 1, w - 3, h - 3, k.shadow);
            c.line(1, h - 3, w - 2, h - 3, k.shadow);
            c.pixel(w - 4, h - 4, k.shadow);
            c.line(w - 2, 3, w - 2, h - 2, s16);
            c.line(3, h - 2, w - 2, h - 2, s16);
            // The end point is left out, so this diagonal is two pixels: (w - 2, h - 3) and (w -
            // 3, h - 2).
            c.line(w - 2, h - 3, w - 4, h - 1, s32);
            c.pixel(2, h - 2, s32);
            c.pixel(w - 2, 2, s32);
        } else {
            paintType4Normal(c, hover);
        }
        break;
    case 5:
        if (pressed) {
            c.fill(1, 1, w - 2, h - 2, sh(k.shadow, 16));
            c.frame(0, 0, w - 1, h - 1, sh(k.shadow, -26));
            c.line(w - 1, 1, w - 1, h, k.highlight);
            c.line(1, h - 1, w - 1, h - 1, k.highlight);
            // The caption is drawn here without DrawCaption, so it gets no special effect. The
            // mode has to be set by hand because PlacePicture may use it to draw the caption
            // again.
            m_captionMode = 2;
            c.text(m_captionRect, m_caption, m_captionFont, k.textOver);
        } else {
            c.fill(1, 1, w - 1, h - 1, sh(k.face, 12));
            DrawCaption(c, hover);
            c.frame(1, 1, w - 1, h - 1, k.highlight);
            c.frame(0, 0, w - 1, h - 1, sh(k.shadow, -26));
            c.pixel(1, h - 2, sh(k.shadow, 26));
            c.pixel(w - 2, 1, sh(k.shadow, 26));
        }
        if (m_hasFocus && m_showFocusRect)
            c.frame(m_captionRect.left() - 2, m_captionRect.top() - 1, m_captionWidth + 4,
                    m_captionHeight + 2, kType5CaptionFrame);
        break;
    case 6: {
        const OleColour l8 = sh(k.light, 8);
        DrawCaption(c, pressed ? 2 : hover);
        if (pressed)
            c.bevel(k.shadow, l8, k.shadow, l8, 0, false);
        else
            c.bevel(l8, k.shadow, l8, k.shadow, 0, false);
        DrawFocusRectangle(c);
        break;
    }
    case 7:
    case 8:
        DrawCaption(c, pressed ? 2 : hover);
        if (pressed)
            c.bevel(k.shadow, k.highlight, 0, 0, 0, true);
        else if (m_buttonType == 7 || m_isOver)
            c.bevel(k.highlight, k.shadow, 0, 0, 0, true);
        DrawFocusRectangle(c);
        break;
    case 9:
        if (pressed) {
            if (m_isOver)
                c.fill(0, 0, w, h,
                       m_colorScheme == 2 ? sh(k.selectionLight, -32) : BlendColours(k.selection, 128));
            DrawCaption(c, 2);
            c.frame(0, 0, w, h, k.selection);
        } else {
            // Starts at (1, 1) with the full size; the excess is clipped at the right and bottom,
            // and the frame drawn later covers the first row and column.
            if (m_isOver) c.fill(1, 1, w, h, k.selectionLight);
            DrawCaption(c, hover);
            if (m_isOver) c.frame(0, 0, w, h, k.selection);
        }
        DrawFocusRectangle(c);
        break;
    case 11:
        DrawCaption(c, pressed ? 2 : hover);
        DrawFocusRectangle(c);
        break;
    case 12:
        DrawCaption(c, pressed ? 2 : hover);
        if (pressed)
            c.bevel(k.dark, k.highlight, k.shadow, k.light, 0, false);
        else if (m_isOver)
            c.bevel(k.highlight, k.dark, k.light, k.shadow, 0, false);
        DrawFocusRectangle(c);
        break;
    case 13:
        if (pressed)
            c.ellipse(0, 0, w, h, k.dark, sh(k.face, -32));
        else
            c.ellipse(0, 0, w, h, m_isOver ? k.shadow : k.face, k.face);
        DrawCaption(c, pressed ? 2 : hover);
        break;
    case 14:
        if (pressed) {
            c.fill(1, 1, w, h, sh(k.face, -9));
            c.frame(0, 0, w, h, sh(k.shadow, -48));
            c.line(2, h - 2, w - 2, h - 2, k.highlight);
            c.line(w - 2, 2, w - 2, h - 1, k.highlight);
            DrawCaption(c, 7);
        } else {
            if (m_isOver)
                c.fill(0, 0, w, h, k.light);
            else
                c.gradient(k.highlight, 58, false, m_softBevel, false);
            if (m_displayAsDefault) {
                // The default button's caption is bold; the layout returns to the own font after.
                const QRect rect = m_captionRect, pressedRect = m_pressedCaptionRect;
                const int cw = m_captionWidth, ch = m_captionHeight;
                const int pl = m_pictureLeft, pt = m_pictureTop;
                QFont bold = font();
                bold.setBold(true);
                layoutCaption(bold);
                DrawCaption(c, hover);
                m_captionFont = font();
                m_captionRect = rect;
                m_pressedCaptionRect = pressedRect;
                m_captionWidth = cw;
                m_captionHeight = ch;
                m_pictureLeft = pl;
                m_pictureTop = pt;
            } else {
                DrawCaption(c, hover);
            }
            paintType14Bands(c);
        }
        DrawFocusRectangle(c);
        break;
    case 15:
        paintType3(c, true);
        break;
    default: // 10 and any other value: the face fill only
        break;
    }
}

// Shared by the enabled and the disabled face, which differ only in the caption mode. The frame
// and the four inner corner pixels come after the caption and make the corners look rounded.
void chameleonButton::paintType4Normal(ButtonCanvas& c, int captionMode) {
    const ButtonColours& k = m_colours;
    const int w = m_clientWidth;
    const int h = m_clientHeight;
    c.fill(1, 1, w - 2, h - 2, k.light);
    DrawCaption(c, captionMode);
    c.frame(0, 0, w, h, k.dark);
    c.pixel(1, 1, k.dark);
    c.pixel(1, h - 2, k.dark);
    c.pixel(w - 2, 1, k.dark);
    c.pixel(w - 2, h - 2, k.dark);
    c.line(1, 2, 2, 0, k.face);
    // With the end point left out this covers x = 3 to w - 4 and stops short of the edge line
    // drawn at w - 3.
    c.line(3, 2, w - 3, 2, k.highlight);
    c.line(2, 2, 2, h - 3, k.highlight);
    c.pixel(3, 3, k.highlight);
    c.line(w - 3, 1, w - 3, h - 3, k.face);
    c.line(1, h - 3, w - 3, h - 3, k.face);
    c.pixel(w - 4, h - 4, k.face);
    c.line(w - 2, 2, w - 2, h - 2, k.shadow);
    c.line(2, h - 2, w - 2, h - 2, k.shadow);
    c.pixel(w - 3, h - 3, k.shadow);
}

// Draws two frames, then a highlight band two pixels wide along the top and left. The left band
// starts at row 4, below the top one, and ends at row h - 3, just inside the inner frame.
void chameleonButton::paintType14Bands(ButtonCanvas& c) {
    const ButtonColours& k = m_colours;
    const int w = m_clientWidth;
    const int h = m_clientHeight;
    c.frame(0, 0, w, h, sh(k.shadow, -50));
    c.frame(1, 1, w - 2, h - 2, sh(k.face, -9));
    c.fill(2, 2, w - 4, 2, k.highlight);
    c.fill(2, 4, 2, h - 6, k.highlight);
}

// Draws the gradient look. Its inner edges are shifts of the gradient base, so they follow the
// colour scheme, while the outline and the hover and focus borders have fixed colours. Type 15
// uses the pressed form for its enabled face.
void chameleonButton::paintType3(ButtonCanvas& c, bool pressed) {
    const OleColour xp = m_colours.xpFace;
    const int w = m_clientWidth;
    const int h = m_clientHeight;
    auto outline = [&] {
        c.frame(0, 0, w, h, kOutline);
        c.pixel(1, 1, kOutlineCorner);
        c.pixel(1, h - 2, kOutlineCorner);
        c.pixel(w - 2, 1, kOutlineCorner);
        c.pixel(w - 2, h - 2, kOutlineCorner);
    };
    if (pressed) {
        // A base of 240 in each component becomes 208 for red and green and 240 - 40 = 200 for
        // blue. The shifts below start from this darker value.
        const OleColour p = shx(xp, -32);
        c.gradient(p, 25, true, m_softBevel, true);
        DrawCaption(c, 2);
        outline();
        c.line(2, h - 2, w - 2, h - 2, shx(p, 16));
        c.line(1, h - 3, w - 2, h - 3, shx(p, 10));
        c.line(w - 2, 2, w - 2, h - 2, shx(p, 5));
        c.line(w - 3, 3, w - 3, h - 3, xp);
        c.line(2, 1, w - 2, 1, shx(p, -32));
        c.line(1, 2, w - 2, 2, shx(p, -24));
        // Shares the pixel (1, 2) with the line before it; the later stroke wins, so changing the
        // order changes the corner.
        c.line(1, 2, 1, h - 2, shx(p, -32));
        c.line(2, 2, 2, h - 2, shx(p, -22));
        return;
    }
    c.gradient(xp, 25, true, m_softBevel, false);
    DrawCaption(c, m_isOver ? 1 : 0);
    outline();
    // The inner border shows hover (orange), focus or default (blue), or the plain bevel.
    if (m_isOver) {
        c.frame(1, 2, w - 2, h - 4, 0x31B2FF);
        c.line(2, h - 2, w - 2, h - 2, 0x0096E7);
        c.line(2, 1, w - 2, 1, 0xCEF3FF);
        c.line(1, 2, w - 1, 2, 0x8CDBFF);
        c.line(2, 3, 2, h - 3, 0x6BCBFF);
        // Hover has been handled above, so a focused button under the pointer shows the hover
        // border.
        c.line(w - 3, 3, w - 3, h - 3, 0x6BCBFF);
    } else if (m_showFocusRect && (m_hasFocus || m_displayAsDefault)) {
        c.frame(1, 2, w - 2, h - 4, 0xE7AE8C);
        c.line(2, h - 2, w - 2, h - 2, 0xEF826B);
        c.line(2, 1, w - 2, 1, 0xFFE7CE);
        c.line(1, 2, w - 1, 2, 0xF7D7BD);
        c.line(2, 3, 2, h - 3, 0xF0D1B5);
        c.line(w - 3, 3, w - 3, h - 3, 0xF0D1B5);
    } else {
        c.line(2, h - 2, w - 2, h - 2, shx(xp, -48));
        c.line(1, h - 3, w - 2, h - 3, shx(xp, -32));
        c.line(w - 2, 2, w - 2, h - 2, shx(xp, -36));
        c.line(w - 3, 3, w - 3, h - 3, shx(xp, -24));
        c.line(2, 1, w - 2, 1, shx(xp, 16));
        c.line(1, 2, w - 2, 2, shx(xp, 10));
        c.line(1, 2, 1, h - 2, shx(xp, -5));
        c.line(2, 3, 2, h - 3, shx(xp, -10));
    }
}

// Draws the disabled face, which ignores hover, focus and the pressed state. Types without a case
// keep the plain fill.
void chameleonButton::paintDisabled(ButtonCanvas& c) {
    const ButtonColours& k = m_colours;
    const int w = m_clientWidth;
    const int h = m_clientHeight;
    switch (m_buttonType) {
    case 1:
        DrawCaption(c, 3);
        c.bevel(k.highlight, k.shadow, k.highlight, k.shadow, -1, false);
        c.frame(0, 0, w, h, k.dark);
        break;
    case 2:
        DrawCaption(c, 3);
        c.bevel(k.highlight, k.dark, k.light, k.shadow, 0, false);
        break;
    case 3:
    case 15: {
        const OleColour xp = k.xpFace;
        c.fill(0, 0, w, h, shx(xp, -24));
        DrawCaption(c, 5);
        c.frame(0, 0, w, h, shx(xp, -84));
        const OleColour corner = shx(xp, -72);
        c.pixel(1, 1, corner);
        c.pixel(1, h - 2, corner);
        c.pixel(w - 2, 1, corner);
        c.pixel(w - 2, h - 2, corner);
        break;
    }
    case 4:
        // Mode 3 gives the embossed caption on the same frame as the enabled face.
        paintType4Normal(c, 3);
        break;
    case 5:
        DrawCaption(c, 4);
        c.frame(0, 0, w, h, k.shadow);
        break;
    case 6: {
        const OleColour l8 = sh(k.light, 8);
        DrawCaption(c, 4);
        c.bevel(l8, k.shadow, l8, k.shadow, 0, false);
        break;
    }
    case 7:
        DrawCaption(c, 3);
        c.bevel(k.highlight, k.shadow, 0, 0, 0, true);
        break;
    case 8:
    case 11:
    case 12:
    case 13:
        DrawCaption(c, 3);
        break;
    case 9:
        DrawCaption(c, 4);
        break;
    case 14:
        c.gradient(k.highlight, 58, false, m_softBevel, false);
        paintType14Bands(c);
        // The caption comes after the bands here, so the highlight can't cover it.
        DrawCaption(c, 6);
        break;
    default:
        break;
    }
}

// Draws the caption in the colours and position of a mode: 0 normal, 1 hover, 2 pressed, 3 to 6
// disabled, 7 pressed for type 14. The mode is remembered for PlacePicture. The special effect
// goes under modes 0 to 2 and has to be drawn before the text.
void chameleonButton::DrawCaption(ButtonCanvas& c, int mode) {
    const ButtonColours& k = m_colours;
    m_captionMode = mode;
    auto text = [&](const QRect& r, OleColour colour) { c.text(r, m_caption, m_captionFont, colour); };
    switch (mode) {
    case 0:
        DrawCaptionOffset(c, m_captionRect);
        text(m_captionRect, k.text);
        break;
    case 1:
        DrawCaptionOffset(c, m_captionRect);
        text(m_captionRect, k.textOver);
        break;
    case 2:
        DrawCaptionOffset(c, m_pressedCaptionRect);
        text(m_pressedCaptionRect, m_buttonType == 4 ? k.light : k.textOver);
        break;
    case 3:
        // The light copy goes first, one pixel right and down, and the shadow text covers most of
        // it, which makes the caption look engraved.
        text(m_pressedCaptionRect, k.highlight);
        text(m_captionRect, k.shadow);
        break;
    case 4:
        text(m_captionRect, k.shadow);
        break;
    case 5:
        text(m_captionRect, shx(k.xpFace, -104));
        break;
    case 6:
        text(m_pressedCaptionRect, k.highlight);
        text(m_captionRect, k.face);
        break;
    case 7:
        text(m_pressedCaptionRect, sh(k.shadow, -50));
        text(m_captionRect, k.highlight);
        break;
    default:
        text(m_captionRect, k.text);
        break;
    }
}

// Draws the coloured copies that lie behind a caption. Effect 1 puts a darker copy down-right and
// a lighter one up-left, effect 2 swaps the two, and higher values draw just the darker one. On a
// base of 192 the shades are 152 and 232, or 172 and 212 with a soft bevel.
void chameleonButton::DrawCaptionOffset(ButtonCanvas& c, const QRect& r) {
    if (m_specialEffect <= 0) return;
    const ButtonColours& k = m_colours;
    // The base must be the colour really behind the caption, or the shades would not match the
    // face. The looks below don't show the plain face there.
    OleColour base = k.face;
    if (m_buttonType == 3 || m_buttonType == 4 || m_buttonType == 14)
        base = k.xpFace;
    else if (m_buttonType == 9 && m_lastState == StateNormal && m_isOver && m_colorScheme != 2)
        base = k.selectionLight;
    c.text(r.translated(1, 1), m_caption, m_captionFont, m_specialEffect == 2 ? sh(base, 40) : sh(base, -40));
    if (m_specialEffect == 1 || m_specialEffect == 2)
        c.text(r.translated(-1, -1), m_caption, m_captionFont,
               m_specialEffect == 2 ? sh(base, -40) : sh(base, 40));
}

void chameleonButton::DrawFocusRectangle(ButtonCanvas& c) {
    if (m_showFocusRect && m_hasFocus) c.focusRect(m_focusRect, m_colours.text);
}

// Draws the picture for mode 0 (normal or hover), 1 (pressed) or 2 (disabled). Without a normal
// picture nothing is drawn, even if a hover picture is set, because size and position come from
// the normal one.
void chameleonButton::PlacePicture(ButtonCanvas& c, int mode) {
    if (m_pictureNormal.isNull()) return;
    const ButtonColours& k = m_colours;
    const int l = m_pictureLeft;
    const int t = m_pictureTop;
    switch (mode) {
    case 0:
        if (m_isOver && m_buttonType == 9) {
            PlacePictureOffset(-1, m_drawNormal);
            // The picture rises on hover: its shadow one pixel down-right, the picture itself one
            // pixel up-left of its usual place.
            drawPictureAt(l + 1, t + 1, m_drawNormal, k.shadow);
            drawPictureAt(l - 1, t - 1, m_drawNormal);
        } else if (m_isOver) {
            const QImage& pic = m_pictureOver.isNull() ? m_drawNormal : m_drawOver;
            PlacePictureOffset(0, pic);
            drawPictureAt(l, t, pic);
        } else {
            PlacePictureOffset(0, m_drawNormal);
            // Type 9 softens the resting picture by mixing in a third of the face. With greyscale
            // on the mixing does not happen, since DrawPicture tests greyscale first.
            drawPictureAt(l, t, m_drawNormal, -1, false, m_useGreyscale, m_buttonType == 9);
        }
        break;
    case 1:
        if (!m_pictureOver.isNull() && m_buttonType != 9) {
            // The pressed picture moves by one pixel like the caption, except for type 5, whose
            // face does not shift.
            const int k1 = m_buttonType == 5 ? 0 : 1;
            drawPictureAt(l + k1, t + k1, m_drawOver);
        } else if (m_buttonType != 5 && m_buttonType != 9) {
            PlacePictureOffset(1, m_drawNormal);
            drawPictureAt(l + 1, t + 1, m_drawNormal);
        } else {
            PlacePictureOffset(0, m_drawNormal);
            drawPictureAt(l, t, m_drawNormal);
        }
        break;
    case 2:
        if (m_buttonType == 3) {
            drawPictureAt(l + 1, t + 1, m_drawNormal, -1, false, true);
        } else if (m_buttonType == 5 || m_buttonType == 6) {
            // Only the darker pixels are drawn, in the shadow colour; light areas of the picture
            // let the face through.
            drawPictureAt(l, t, m_drawNormal, k.shadow, true);
        } else if (m_buttonType == 9) {
            drawPictureAt(l, t, m_drawNormal, sh(k.shadow, 13), true);
        } else {
            // The embossed disabled picture: light one pixel down-right, shadow on top.
            drawPictureAt(l + 1, t + 1, m_drawNormal, k.highlight, true);
            drawPictureAt(l, t, m_drawNormal, k.shadow, true);
        }
        break;
    default:
        break;
    }
    // At position 4 picture and caption overlap, so the caption is drawn again on top in the mode
    // the look used.
    if (m_picturePosition == 4) DrawCaption(c, m_captionMode);
}

// Draws the effect copies around a picture that is itself moved by offset. With offset -1 they go
// to (l, t) and (l - 2, t - 2), on both sides of the picture at (l - 1, t - 1). The shades follow
// the rule of DrawCaptionOffset.
void chameleonButton::PlacePictureOffset(int offset, const QImage& picture) {
    if (m_specialEffect <= 0) return;
    const ButtonColours& k = m_colours;
    OleColour base = k.selectionLight;
    if (m_buttonType == 3)
        base = k.xpFace;
    else if (offset != -1 || m_colorScheme == 2)
        base = k.face;
    const int l = m_pictureLeft;
    const int t = m_pictureTop;
    drawPictureAt(l + 1 + offset, t + 1 + offset, picture,
                  m_specialEffect == 2 ? sh(base, 40) : sh(base, -40));
    if (m_specialEffect == 1 || m_specialEffect == 2)
        drawPictureAt(l - 1 + offset, t - 1 + offset, picture,
                      m_specialEffect == 2 ? sh(base, -40) : sh(base, 40));
}

void chameleonButton::drawPictureAt(int x, int y, const QImage& picture, qint64 solid, bool darkOnly,
                                    bool greyscale, bool blend) {
    // A mask of -1 turns transparency off, and the mask colour is then drawn like any other. A
    // hover picture larger than the normal one is cropped to the normal size.
    DrawPicture(m_face, x, y, m_pictureWidth, m_pictureHeight, picture,
                m_useMaskColor ? static_cast<qint64>(m_colours.maskRgb) : -1, solid, darkOnly, greyscale,
                blend);
}

// ---------------------------------------------------------------------------------------------
// Events

bool chameleonButton::event(QEvent* e) {
    if (e->type() == QEvent::Shortcut && m_shortcutId != 0 &&
        static_cast<QShortcutEvent*>(e)->shortcutId() == m_shortcutId) {
        // clickProcessing refuses clicks unless the last mouse button was the left one, so a right
        // click made earlier would otherwise block the access key.
        m_lastMouseButton = 1;
        clickProcessing();
        return true;
    }
    return QWidget::event(e);
}

void chameleonButton::paintEvent(QPaintEvent*) {
    // A face asked for while the button was hidden is drawn now, with the state Redraw stored.
    if (m_faceStale) renderFace();
    QPainter p(this);
    p.drawImage(0, 0, m_face);
}

void chameleonButton::resizeEvent(QResizeEvent*) {
    resizeProcessing(true);
}

void chameleonButton::showEvent(QShowEvent*) {
    // Turned on before the repaint, since Redraw draws nothing without it. This also ends an
    // earlier DisableRefresh.
    m_refreshEnabled = true;
    ComputeColours();
    repaintNormal();
}

void chameleonButton::hideEvent(QHideEvent*) {
    // Turned off before leaveHover, so no face is drawn for a hidden button, while MouseOut is
    // still sent.
    m_refreshEnabled = false;
    leaveHover();
}

void chameleonButton::changeEvent(QEvent* e) {
    switch (e->type()) {
    case QEvent::EnabledChange:
        if (!isEnabled()) {
            // A disabled button may not get the release that would clear this flag and the hover
            // state, so both are reset here.
            m_afterDoubleClick = false;
            leaveHover();
        }
        repaintNormal();
        break;
    case QEvent::PaletteChange:
        // The container's colours changed.
        if (m_colorScheme != 2) {
            ComputeColours();
            repaintLastState();
        }
        break;
    case QEvent::FontChange:
        // The new font may wrap or measure differently, so the caption and the picture beside it
        // are placed again before the repaint.
        CalcCaptionRect();
        repaintNormal();
        break;
    default:
        break;
    }
    QWidget::changeEvent(e);
}

void chameleonButton::focusInEvent(QFocusEvent* e) {
    m_hasFocus = true;
    repaintLastState();
    QWidget::focusInEvent(e);
}

void chameleonButton::focusOutEvent(QFocusEvent* e) {
    m_hasFocus = false;
    repaintLastState();
    QWidget::focusOutEvent(e);
}

bool chameleonButton::isMouseOver(const QPoint& pos) const {
    if (!rect().contains(pos)) return false;
    const QRegion shape = mask();
    // An empty mask means none is set and the whole rectangle counts. Otherwise the cut corners,
    // or the area outside the ellipse, are not part of the button.
    return shape.isEmpty() || shape.contains(pos);
}

// Two flags are kept because they can differ: m_isOver is the hover look, which a held button
// clears, and m_pointerInside says that MouseOver has been sent. After a press, the look can come
// back without a second MouseOver.
void chameleonButton::enterHover() {
    if (!isEnabled()) return;
    if (!m_isOver) {
        m_isOver = true;
        repaintNormal();
    }
    if (!m_pointerInside) {
        m_pointerInside = true;
        emit MouseOver();
    }
}

void chameleonButton::leaveHover() {
    // Hiding, disabling and leaving can follow one another; later calls return here, so MouseOut
    // is sent once.
    if (!m_pointerInside && !m_isOver) return;
    const bool wasInside = m_pointerInside;
    m_pointerInside = false;
    // Both flags are cleared before the repaint, which would otherwise draw the hover face again.
    m_isOver = false;
    repaintNormal();
    if (wasInside) emit MouseOut();
}

void chameleonButton::enterEvent(QEnterEvent* e) {
    // Entering with a button held does not start hover. Nor does entering over a cut corner; a
    // later move inside the shape starts it.
    if (QGuiApplication::mouseButtons() == Qt::NoButton && isMouseOver(e->position().toPoint())) enterHover();
    QWidget::enterEvent(e);
}

void chameleonButton::leaveEvent(QEvent* e) {
    leaveHover();
    QWidget::leaveEvent(e);
}

void chameleonButton::mouseDownProcessing(short button, short shift, float x, float y) {
    emit MouseDown(button, shift, x, y);
    // Stored for clickProcessing and for the double click handler, which both act on the left
    // button alone.
    m_lastMouseButton = button;
    if (button != 2) Redraw(StatePressed, false);
}

void chameleonButton::mousePressEvent(QMouseEvent* e) {
    // Each ordinary press starts afresh; a flag left from a double click would swallow its click.
    m_afterDoubleClick = false;
    mouseDownProcessing(MouseButtonsOf(e->button()), ShiftStateOf(e->modifiers()),
                        static_cast<float>(e->position().x()), static_cast<float>(e->position().y()));
}

void chameleonButton::mouseDoubleClickEvent(QMouseEvent*) {
    // The second press of a double click shows the pressed face but clicks no second time.
    if (m_lastMouseButton != 1) return;
    // Makes the following release skip its click. MouseDown is sent for this press with no
    // modifiers and the position (0, 0).
    m_afterDoubleClick = true;
    mouseDownProcessing(1, 0, 0.0F, 0.0F);
}

void chameleonButton::mouseReleaseEvent(QMouseEvent* e) {
    const short button = MouseButtonsOf(e->button());
    emit MouseUp(button, ShiftStateOf(e->modifiers()), static_cast<float>(e->position().x()),
                 static_cast<float>(e->position().y()));
    // Lifts the face before the click is decided, so a release outside the shape leaves it up as
    // well. The right button never pressed it.
    if (button != 2) Redraw(StateNormal, false);
    const bool click =
        e->button() == Qt::LeftButton && !m_afterDoubleClick && isMouseOver(e->position().toPoint());
    // The flag has been used in the line above and must not affect the next release.
    m_afterDoubleClick = false;
    if (click) clickProcessing();
}

void chameleonButton::mouseMoveEvent(QMouseEvent* e) {
    const short buttons = MouseButtonsOf(e->buttons());
    const QPoint pos = e->position().toPoint();
    emit MouseMove(buttons, ShiftStateOf(e->modifiers()), static_cast<float>(e->position().x()),
                   static_cast<float>(e->position().y()));
    // Moves with another button, or with several held, are reported but change nothing on the
    // face.
    if (buttons != 0 && buttons != 1) return;
    if (isMouseOver(pos)) {
        if (buttons == 0) {
            enterHover();
        } else {
            // The flag is on just while Redraw runs, so a pressed face drawn now gets its hover
            // variant. It goes off again so that the first move after the release sees a change
            // and draws the hover face.
            m_isOver = true;
            Redraw(StatePressed, false);
            m_isOver = false;
        }
    } else {
        // Only while the button holds the mouse can the pointer move outside.
        Redraw(StateNormal, false);
        leaveHover();
    }
}

// The common end of a mouse click and an access key. The value changes before the repaint because
// Redraw reads it to choose the pressed or normal face.
void chameleonButton::clickProcessing() {
    if (m_lastMouseButton != 1 || !isEnabled()) return;
    if (m_checkBoxBehaviour) m_value = !m_value;
    repaintNormal();
    // Paints at once instead of waiting for the event loop, so the new face is visible while the
    // Click handlers run.
    repaint();
    emit Click();
}

void chameleonButton::keyPressEvent(QKeyEvent* e) {
    e->accept(); // no key reaches the window through the button; Enter does not click
    short code = KeyCodeOf(e->key());
    // The handler gets a pointer and can change the code; the lines below act on the changed
    // value. Setting it to 0 stops Space from pressing the face and the arrows from moving the
    // focus.
    emit KeyDown(&code, ShiftStateOf(e->modifiers()));
    m_lastKeyDown = static_cast<short>(code & 0xFF);
    switch (code) {
    case 32:
        Redraw(StatePressed, false);
        break;
    case 37:
    case 38:
        // Left and Up move the focus back, Right and Down move it on, as Shift+Tab and Tab do.
        focusNextPrevChild(false);
        break;
    case 39:
    case 40:
        focusNextPrevChild(true);
        break;
    default:
        break;
    }
    const QString text = e->text();
    // Keys that produce no character, such as arrows and function keys, send no KeyPress.
    if (!text.isEmpty() && text[0].unicode() != 0) {
        short ascii = static_cast<short>(text[0].unicode());
        emit KeyPress(&ascii);
    }
}

void chameleonButton::keyReleaseEvent(QKeyEvent* e) {
    e->accept();
    // A held key can send release events between its repeats; without this test a held Space would
    // click again and again.
    if (e->isAutoRepeat()) return;
    short code = KeyCodeOf(e->key());
    emit KeyUp(&code, ShiftStateOf(e->modifiers()));
    if (code != 32) return;
    // Releasing Space always lifts the face; it clicks only when Space was the last key pressed.
    const bool click = m_lastKeyDown == 32 && isEnabled();
    // Done here because this path does not use clickProcessing, whose mouse button test has no
    // meaning for a key. As there, the value changes before Redraw reads it.
    if (click && m_checkBoxBehaviour) m_value = !m_value;
    Redraw(StateNormal, false);
    if (!click) return;
    repaint();
    emit Click();
}

// ---------------------------------------------------------------------------------------------
// The program's buttons

QVariantMap StandardButtonProperties(const QString& caption) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    // A fractional size needs setPointSizeF; setPointSize takes whole points.
    font.setPointSizeF(8.25);
    const OleColour face = 0xD8E9EC; // stored, but scheme 1 shows the system button face
    // Fills in every key that readProperties looks for, so a button made from this map depends on
    // none of its defaults.
    QVariantMap bag;
    bag.insert(QStringLiteral("BTYPE"), 3);
    bag.insert(QStringLiteral("TX"), caption);
    bag.insert(QStringLiteral("ENAB"), true);
    bag.insert(QStringLiteral("FONT"), font);
    bag.insert(QStringLiteral("COLTYPE"), 1);
    bag.insert(QStringLiteral("FOCUSR"), true);
    bag.insert(QStringLiteral("BCOL"), face);
    bag.insert(QStringLiteral("BCOLO"), face);
    bag.insert(QStringLiteral("FCOL"), 0u);
    bag.insert(QStringLiteral("FCOLO"), 0u);
    bag.insert(QStringLiteral("MCOL"), 0xC0C0C0u);
    bag.insert(QStringLiteral("MPTR"), 1);
    bag.insert(QStringLiteral("MICON"), QVariant());
    bag.insert(QStringLiteral("PICN"), QVariant());
    bag.insert(QStringLiteral("PICH"), QVariant());
    bag.insert(QStringLiteral("UMCOL"), true);
    bag.insert(QStringLiteral("SOFT"), false);
    bag.insert(QStringLiteral("PICPOS"), 0);
    bag.insert(QStringLiteral("NGREY"), false);
    bag.insert(QStringLiteral("FX"), 0);
    bag.insert(QStringLiteral("HAND"), false);
    bag.insert(QStringLiteral("CHECK"), false);
    bag.insert(QStringLiteral("VALUE"), false);
    return bag;
}

chameleonButton* NewButton(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                           int width, int height) {
    // The parent owns the button and deletes it.
    auto* button = new chameleonButton(parent);
    button->setObjectName(name);
    // Properties are read before the geometry is set; the size that follows brings the layout and
    // the mask up to date through resizeEvent.
    button->readProperties(StandardButtonProperties(caption));
    // 15 twips make a pixel at 96 dots per inch, so 1335 becomes 89. Position and size are rounded
    // separately, so a right edge can differ by a pixel from the rounded sum.
    auto px = [](int twips) { return qRound(twips / 15.0); };
    button->setGeometry(px(left), px(top), px(width), px(height));
    return button;
}
