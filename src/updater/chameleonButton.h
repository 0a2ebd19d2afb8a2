#pragma once

#include "updater/core/chameleonButtonLook.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QWidget>

/// The updater's push button that paints itself whole: thirteen looks, four colour schemes,
/// a caption effect, normal and hover pictures with a mask colour, a shaped window and a
/// check-box mode. It paints into its own image when its events and properties ask for it;
/// the widget only shows that image.
class chameleonButton : public QWidget
{
    Q_OBJECT

public:
    using Colour = chameleonButtonLook::Colour;
    /// The host's form data: stored names with their values, in the order saved.
    using FormData = QList<QPair<QString, QVariant>>;

    explicit chameleonButton(QWidget *parent = nullptr);
    ~chameleonButton() override;

    /// A control just placed on a form: the host's name for it as the caption, its font.
    void InitProperties(const QString &hostName, const QFont &hostFont);
    /// Loading from the form data (names matched whatever their case); paints nothing.
    void ReadProperties(const FormData &data);
    /// Every stored property, a value equal to its default too.
    FormData WriteProperties() const;

    Colour BackColor() const { return m_backColor; }
    void setBackColor(Colour colour);
    Colour BackOver() const { return m_backOver; }
    void setBackOver(Colour colour);
    Colour ForeColor() const { return m_foreColor; }
    void setForeColor(Colour colour);
    Colour ForeOver() const { return m_foreOver; }
    void setForeOver(Colour colour);
    Colour MaskColor() const { return m_maskColor; }
    void setMaskColor(Colour colour);
    int ButtonType() const { return m_buttonType; }
    void setButtonType(int type);
    /// TCVN3, with "&" before the access key.
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    QFont Font() const { return font(); }
    void setFont(const QFont &font);
    bool FontBold() const { return font().bold(); }
    void setFontBold(bool bold);
    bool FontItalic() const { return font().italic(); }
    void setFontItalic(bool italic);
    bool FontUnderline() const { return font().underline(); }
    void setFontUnderline(bool underline);
    qint16 FontSize() const;
    void setFontSize(qint16 size);
    QString FontName() const { return font().family(); }
    void setFontName(const QString &name);
    int ColorScheme() const { return m_colorScheme; }
    void setColorScheme(int scheme);
    bool ShowFocusRect() const { return m_showFocusRect; }
    void setShowFocusRect(bool show);
    qint16 MousePointer() const { return m_mousePointer; }
    void setMousePointer(qint16 pointer);
    QImage MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QImage &icon);
    bool HandPointer() const { return m_handPointer; }
    void setHandPointer(bool hand);
    QWidget *hwnd() { return this; }
    bool SoftBevel() const { return m_softBevel; }
    void setSoftBevel(bool soft);
    /// A picture with an alpha channel is taken as an icon and laid on the mask colour first.
    QImage PictureNormal() const { return m_pictureNormal; }
    void setPictureNormal(const QImage &picture);
    QImage PictureOver() const { return m_pictureOver; }
    void setPictureOver(const QImage &picture);
    int PicturePosition() const { return m_picturePosition; }
    void setPicturePosition(int position);
    bool UseMaskColor() const { return m_useMaskColor; }
    void setUseMaskColor(bool use);
    bool UseGreyscale() const { return m_useGreyscale; }
    void setUseGreyscale(bool use);
    int SpecialEffect() const { return m_specialEffect; }
    void setSpecialEffect(int effect);
    bool CheckBoxBehaviour() const { return m_checkBox; }
    void setCheckBoxBehaviour(bool checkBox);
    bool Value() const { return m_value; }
    void setValue(bool value);
    QString Version() const { return QStringLiteral("2.0.6 B"); }

    void DisableRefresh();
    void Refresh();

    // What the host tells the control
    /// The host is designing the form, not running the program.
    void setDesignMode(bool design);
    /// The host shows the control as the form's default button.
    void setDisplayAsDefault(bool asDefault);
    bool displayAsDefault() const { return m_displayAsDefault; }

    /// The access key in lower case, or a null character.
    QChar accessKey() const { return m_accessKey; }
    /// The image last painted, which the window shows.
    const QImage &surface() const { return m_surface; }
    const chameleonButtonLook::Palette &buttonPalette() const { return m_palette; }
    bool hovered() const { return m_hover; }

signals:
    void Click();
    void MouseDown(int &button, int &shift, float &x, float &y);
    void MouseMove(int &button, int &shift, float &x, float &y);
    void MouseUp(int &button, int &shift, float &x, float &y);
    void KeyPress(int &keyAscii);
    void KeyDown(int &keyCode, int &shift);
    void KeyUp(int &keyCode, int &shift);
    void MouseOver();
    void MouseOut();
    /// The host's change notice, by stored name.
    void propertyChanged(const QString &name);

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    enum State { Up = 0, Pressed = 2 };
    enum class Transfer { OwnColours, Greyscale, Faded, Silhouette, DarkPixels };

    void buildPalette();
    void layOut();
    void placeCaption();
    void measurePicture();
    void placePicture();
    void buildShape();
    void captureBackdrop();
    void updateAccessKey();
    void paintButton(int state, bool forced);
    void paintDrawn(bool forced) { paintButton(m_drawnState, forced); }
    void notify(const QString &name) { emit propertyChanged(name); }
    // a colour changed: the palette again, the drawn look repainted, the property told
    void repaintColours(const QString &property);
    // the font changed: the caption placed again and repainted released
    void applyFont(const QFont &newFont);

    // the drawing: pressed and released by type, captions, pictures
    void drawUp();
    void drawPressed();
    void drawDisabled();
    void drawType3Edges();
    void drawRoundedOutline();
    void drawBackdrop();
    void drawCaptionFocusBox();
    void drawCaption(int style);
    void drawCaptionText(const chameleonButtonLook::Box &place, Colour colour);
    void drawCaptionEffect(const chameleonButtonLook::Box &place);
    void drawPictures(int look);
    void drawPictureEffect(const QImage &picture, int offset);
    void transfer(const QImage &picture, int x, int y, Transfer mode, Colour colour = 0);
    void focusMark();

    // primitives on the surface
    Colour sh(Colour c, int n, bool scaledBlue = false) const;
    void fill(int x, int y, int w, int h, Colour c);
    void box(int x, int y, int w, int h, Colour c);
    void line(int x1, int y1, int x2, int y2, Colour c);
    void dot(int x, int y, Colour c);
    void bevel(Colour a, Colour b, Colour c, Colour d, int inset, bool twoRings);
    void oval(Colour pen, Colour face);
    void corners(Colour c);

    bool pointerOver(const QPointF &pos) const;
    void press(int button, int shift, float x, float y);
    void release(int button, int shift, float x, float y);
    void clicked();
    static int buttonCode(Qt::MouseButtons buttons);
    static int shiftCode(Qt::KeyboardModifiers modifiers);

    Colour m_backColor = 0;
    Colour m_backOver = 0;
    Colour m_foreColor = 0;
    Colour m_foreOver = 0;
    Colour m_maskColor = chameleonButtonLook::rgb(192, 192, 192);
    int m_buttonType = chameleonButtonLook::StandardBevel;
    QString m_caption;
    bool m_enabled = true;
    int m_colorScheme = chameleonButtonLook::SystemScheme;
    bool m_showFocusRect = true;
    qint16 m_mousePointer = 0;
    QImage m_mouseIcon;
    bool m_handPointer = false;
    bool m_softBevel = false;
    QImage m_pictureNormal;
    QImage m_pictureOver;
    int m_picturePosition = chameleonButtonLook::PictureAtLeft;
    bool m_useMaskColor = true;
    bool m_useGreyscale = false;
    int m_specialEffect = chameleonButtonLook::NoEffect;
    bool m_checkBox = false;
    bool m_value = false;

    bool m_designMode = false;
    bool m_displayAsDefault = false;

    chameleonButtonLook::Palette m_palette;
    bool m_painting = true;
    bool m_sizing = false;
    bool m_hover = false;
    bool m_focus = false;
    int m_drawnState = Up;
    QString m_drawnCaption;
    int m_downButton = 0;
    int m_downKey = 0;
    int m_captionStyle = 0;
    int m_w = 0;
    int m_h = 0;
    chameleonButtonLook::Box m_focusFrame;
    chameleonButtonLook::Box m_captionPlace;
    chameleonButtonLook::Box m_pressedCaptionPlace;
    int m_pictureW = 0;
    int m_pictureH = 0;
    QPoint m_picturePlace;
    QImage m_backdrop;
    bool m_backdropMade = false;
    QChar m_accessKey;
    int m_shortcutId = 0;
    bool m_pressedInside = false;

    QImage m_surface;
};
