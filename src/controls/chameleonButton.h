#pragma once
// The program's push-button control. It paints its whole face itself, in one of fifteen looks
// (ButtonType), into a cached image that paintEvent only copies; the face is drawn again only
// when its state, caption or a property changes. It keeps its own press, hover, focus and
// access-key rules: Enter does not click, a double click gives one Click, and a disabled button
// raises no Click at all.
//
// Colours are OleColour values (red in the low byte; system colours flagged, see
// button_colours.h); system colours come from the widget's palette. Sizes are pixels.
#include "controls/button_colours.h"

#include <QCursor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

class ButtonCanvas;

class chameleonButton : public QWidget {
    Q_OBJECT
  public:
    explicit chameleonButton(QWidget* parent = nullptr);

    // Looks (ButtonType): 1 classic with dark outline, 2 standard, 3 gradient with blue outline
    // (the program's own), 4 rounded light, 5 flat light, 6 soft bevel, 7 thin border, 8 border
    // on hover, 9 selection colours on hover, 10 face only, 11 transparent, 12 3D border on
    // hover, 13 oval, 14 gradient with light bands, 15 type 3 always pressed.
    int ButtonType() const { return m_buttonType; }
    void setButtonType(int type);
    // 0 and 1 system colours, 2 own colours (BackColor, ForeColor, hover BackOver, ForeOver),
    // 3 fixed classic grey, 4 the container's colours.
    int ColorScheme() const { return m_colorScheme; }
    void setColorScheme(int scheme);

    QString Caption() const { return m_caption; }
    // "&" marks the access key (Alt + key clicks), "&&" is a literal ampersand.
    void setCaption(const QString& caption);
    // The button's own enabled flag; windows may equally use QWidget::setEnabled.
    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    void setEnabledState(bool enabled) { setEnabled(enabled); }

    OleColour BackColor() const { return m_backColor; }
    void setBackColor(OleColour colour);
    OleColour BackOver() const { return m_backOver; }
    void setBackOver(OleColour colour);
    OleColour ForeColor() const { return m_foreColor; }
    void setForeColor(OleColour colour);
    OleColour ForeOver() const { return m_foreOver; }
    void setForeOver(OleColour colour);
    OleColour MaskColor() const { return m_maskColor; }
    void setMaskColor(OleColour colour);

    // The caption font is the widget's font; these change one attribute of it.
    bool FontBold() const { return font().bold(); }
    void setFontBold(bool on);
    bool FontItalic() const { return font().italic(); }
    void setFontItalic(bool on);
    bool FontUnderline() const { return font().underline(); }
    void setFontUnderline(bool on);
    short FontSize() const;
    void setFontSize(short points);
    QString FontName() const { return font().family(); }
    void setFontName(const QString& name);

    bool ShowFocusRect() const { return m_showFocusRect; }
    void setShowFocusRect(bool on);
    bool SoftBevel() const { return m_softBevel; }
    void setSoftBevel(bool on);

    // Pointer codes: 0 default, 1 arrow, 2 cross, 3 I-beam, 4 icon, 5 size all, 6 size NE-SW,
    // 7 size N-S, 8 size NW-SE, 9 size W-E, 10 up arrow, 11 hourglass, 12 no drop, 13 arrow and
    // hourglass, 14 arrow and question mark, 15 size all, 99 custom (MouseIcon). Other codes
    // are refused and leave the pointer as it was.
    short MousePointer() const { return m_mousePointer; }
    void setMousePointer(short code);
    bool hasMouseIcon() const { return m_hasMouseIcon; }
    QCursor MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QCursor& icon);
    void clearMouseIcon();
    // True: the hand pointer (pointer 99); False: no icon, pointer 1 (arrow).
    bool HandPointer() const { return m_handPointer; }
    void setHandPointer(bool on);

    // Pictures: an image without alpha channel is drawn as it is, MaskColor pixels transparent
    // (UseMaskColor); an image with alpha gets MaskColor under its transparent parts.
    QImage PictureNormal() const { return m_pictureNormal; }
    void setPictureNormal(const QImage& picture);
    QImage PictureOver() const { return m_pictureOver; }
    void setPictureOver(const QImage& picture);
    // 0 left of the caption, 1 right, 2 above, 3 below, 4 behind (centred).
    int PicturePosition() const { return m_picturePosition; }
    void setPicturePosition(int position);
    bool UseMaskColor() const { return m_useMaskColor; }
    void setUseMaskColor(bool on);
    bool UseGreyscale() const { return m_useGreyscale; }
    void setUseGreyscale(bool on);
    // 0 none, 1 embossed, 2 engraved, 3 shadow.
    int SpecialEffect() const { return m_specialEffect; }
    void setSpecialEffect(int effect);

    // Check-box behaviour: each click flips Value; the face stays pressed while Value is True.
    bool CheckBoxBehaviour() const { return m_checkBoxBehaviour; }
    void setCheckBoxBehaviour(bool on);
    bool Value() const { return m_value; }
    void setValue(bool on);

    // Whether the container shows this button as its default button (types 2, 3 and 14 mark it).
    bool DisplayAsDefault() const { return m_displayAsDefault; }
    void setDisplayAsDefault(bool on);

    QString Version() const { return QStringLiteral("2.0.6"); }

    // Recomputes colours and caption layout, switches painting on and repaints.
    void Refresh();
    // Switches painting off until Refresh or the next show, so many properties can be set with
    // one repaint.
    void DisableRefresh();

    // The stored properties: 23 keys, matched without regard to case; a missing key reads its
    // default. Reading paints nothing on a hidden button.
    static const QStringList& propertyKeys();
    void readProperties(const QVariantMap& bag);
    QVariantMap writeProperties() const;

    // How many times the face has been drawn (a repaint of an unchanged face draws nothing).
    int renderCount() const { return m_renderCount; }
    // The colours of the last ComputeColours.
    const ButtonColours& colours() const { return m_colours; }

  signals:
    void Click();
    // Button and Shift: 1 left, 2 right, 4 middle; 1 Shift, 2 Ctrl, 4 Alt. X, Y in pixels.
    void MouseDown(short Button, short Shift, float X, float Y);
    void MouseMove(short Button, short Shift, float X, float Y);
    void MouseUp(short Button, short Shift, float X, float Y);
    // The handler may change the key through the pointer; KeyCode 0 cancels the button's own
    // use of the key (Space press, arrow-key focus moves).
    void KeyPress(short* KeyAscii);
    void KeyDown(short* KeyCode, short Shift);
    void KeyUp(short* KeyCode, short Shift);
    // Once when the pointer enters with no button held, once when it leaves again.
    void MouseOver();
    void MouseOut();

  protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

  private:
    enum { StateNormal = 0, StatePressed = 2 };

    void Redraw(int state, bool force);
    void renderFace();
    void ComputeColours();
    void CalcCaptionRect();
    void layoutCaption(const QFont& captionFont);
    void CalcPicturePosition();
    void GetPictureSize();
    void preparePictures();
    void resizeProcessing(bool paint);
    void updateAccessKey();
    void applyMousePointer();
    void clickProcessing();
    void mouseDownProcessing(short button, short shift, float x, float y);
    void enterHover();
    void leaveHover();
    bool isMouseOver(const QPoint& pos) const;
    void repaintLastState() { Redraw(m_lastState, true); }
    void repaintNormal() { Redraw(StateNormal, true); }

    void paintLook(ButtonCanvas& c, bool pressed);
    void paintDisabled(ButtonCanvas& c);
    void paintType3(ButtonCanvas& c, bool pressed);
    void paintType4Normal(ButtonCanvas& c, int captionMode);
    void paintType14Bands(ButtonCanvas& c);
    void DrawCaption(ButtonCanvas& c, int mode);
    void DrawCaptionOffset(ButtonCanvas& c, const QRect& r);
    void DrawFocusRectangle(ButtonCanvas& c);
    void PlacePicture(ButtonCanvas& c, int mode);
    void PlacePictureOffset(int offset, const QImage& picture);
    void drawPictureAt(int x, int y, const QImage& picture, qint64 solid = -1, bool darkOnly = false,
                       bool greyscale = false, bool blend = false);
    OleColour sh(OleColour c, int n) const;
    OleColour shx(OleColour c, int n) const;

    // Properties.
    int m_buttonType = 2;
    int m_colorScheme = 1;
    QString m_caption;
    OleColour m_backColor = SystemColour::ButtonFace;
    OleColour m_backOver = SystemColour::ButtonFace;
    OleColour m_foreColor = SystemColour::ButtonText;
    OleColour m_foreOver = SystemColour::ButtonText;
    OleColour m_maskColor = 0xC0C0C0;
    bool m_showFocusRect = true;
    bool m_softBevel = false;
    short m_mousePointer = 0;
    QCursor m_mouseIcon;
    bool m_hasMouseIcon = false;
    bool m_handPointer = false;
    QImage m_pictureNormal;
    QImage m_pictureOver;
    int m_picturePosition = 0;
    bool m_useMaskColor = true;
    bool m_useGreyscale = false;
    int m_specialEffect = 0;
    bool m_checkBoxBehaviour = false;
    bool m_value = false;
    bool m_displayAsDefault = false;

    // Layout, from the last resize and caption computation.
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    QRect m_focusRect;
    QRect m_captionRect;
    QRect m_pressedCaptionRect;
    int m_captionWidth = 0;
    int m_captionHeight = 0;
    QFont m_captionFont;
    int m_pictureLeft = 0;
    int m_pictureTop = 0;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    QImage m_drawNormal; // the pictures as drawn (opaque, mask colour under transparent parts)
    QImage m_drawOver;

    // State.
    ButtonColours m_colours;
    QImage m_face;
    bool m_faceStale = false;
    int m_lastState = StateNormal;
    QString m_lastCaption;
    int m_captionMode = 0;
    bool m_refreshEnabled = true;
    bool m_hasFocus = false;
    bool m_isOver = false;        // the hover face is shown
    bool m_pointerInside = false; // MouseOver raised, MouseOut not yet
    bool m_afterDoubleClick = false;
    short m_lastMouseButton = 0;
    short m_lastKeyDown = 0;
    int m_shortcutId = 0;
    int m_renderCount = 0;
};

// The stored properties every window's buttons carry: type 3, scheme 1, the font "MS Sans
// Serif" 8.25 point, arrow pointer, no pictures.
QVariantMap StandardButtonProperties(const QString& caption);

// Creates a button with the program's standard properties; position and size in twips
// (15 twips = 1 pixel).
chameleonButton* NewButton(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                           int width, int height);
