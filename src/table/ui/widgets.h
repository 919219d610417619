// The small widget kinds of the table, standing in for the form designer's pictures,
// glyph buttons, panels and shapes: each click-able, placed by pixel, named like the
// window's published controls.
#pragma once

#include <QColor>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <string_view>

namespace quorvel::table {

// A UTF-8 text of the game state as a Qt string.
inline QString toQString(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

// A picture on the table. Shows its pixmap at the top-left; clicks are reported.
class TImage : public QLabel {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent, const QString& name);
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return m_picture; }
    // Sizes the picture to its pixmap (the designer's AutoSize).
    bool autoSize = true;

signals:
    void clicked();
    void mouseMoved();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPixmap m_picture;
};

// A button with a glyph: the glyph picture holds its enabled image and, when two images lie
// side by side, the disabled one; pixels of the bottom-left corner's colour are transparent.
class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    TBitBtn(QWidget* parent, const QString& name, const QString& caption = {});
    void setGlyph(const QImage& glyph, int images);
    const QImage& glyph() const { return m_glyph; }
    int glyphImages() const { return m_images; }
    // Caption colour: the action buttons act only while it is black.
    void setCaptionColour(const QColor& colour);
    QColor captionColour() const { return m_captionColour; }

private:
    void applyGlyph();
    QImage m_glyph;
    int m_images = 0;
    QColor m_captionColour = Qt::black;
};

// A plain panel with an optional raised bevel.
class TPanel : public QWidget {
    Q_OBJECT
public:
    TPanel(QWidget* parent, const QString& name);
    void setColour(const QColor& colour);
    const QColor& colour() const { return m_colour; }
    bool raised = true;
    bool bordered = true;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QColor m_colour;
};

// A drawn shape: a circle (the dealer and turn marker, the keyboard mark) or a rectangle
// (the dummy tag's frame, the border behind the table buttons).
class TShape : public QWidget {
    Q_OBJECT
public:
    enum Kind { Circle, Rectangle, RoundRect };
    TShape(QWidget* parent, const QString& name, Kind kind);
    Kind kind;
    QColor pen = Qt::black;
    QColor brush = Qt::white;
    int penWidth = 1;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

// The key colour of a picture made transparent: VCL's rule for glyphs.
QImage withTransparentKey(const QImage& image);

}  // namespace quorvel::table
