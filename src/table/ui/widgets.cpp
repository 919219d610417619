// Widget kinds of the table.
#include "table/ui/widgets.h"

#include <QMouseEvent>
#include <QPainter>

namespace quorvel::table {

// Created hidden and with mouse tracking on, so mouseMoved fires without a button held.
TImage::TImage(QWidget* parent, const QString& name) : QLabel(parent) {
    setObjectName(name);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMouseTracking(true);
    hide();
}

// The pixmap is kept in m_picture for picture(). A null picture never resizes the label.
void TImage::setPicture(const QPixmap& picture) {
    m_picture = picture;
    setPixmap(picture);
    if (autoSize && !picture.isNull()) resize(picture.size());
}

// Only the left button emits clicked; other buttons do nothing.
void TImage::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
}

void TImage::mouseMoveEvent(QMouseEvent*) {
    emit mouseMoved();
}

TBitBtn::TBitBtn(QWidget* parent, const QString& name, const QString& caption)
    : QPushButton(caption, parent) {
    setObjectName(name);
    // StrongFocus lets the buttons take focus by Tab and by click, which the keyboard hook's
    // bid-box handling relies on.
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet("padding: 0px;");
}

// Conversion to ARGB32 makes each scan line an array of QRgb.
QImage withTransparentKey(const QImage& image) {
    if (image.isNull()) return image;
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    // The key colour is taken from the bottom-left pixel. Alpha is masked off in the comparison,
    // and each match becomes fully transparent.
    const QRgb key = result.pixel(0, result.height() - 1);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF)) line[x] = 0;
        }
    }
    return result;
}

void TBitBtn::setGlyph(const QImage& glyph, int images) {
    m_glyph = glyph;
    m_images = images;
    applyGlyph();
}

void TBitBtn::applyGlyph() {
    // An empty glyph or a count of zero or less clears the icon.
    if (m_glyph.isNull() || m_images <= 0) {
        setIcon(QIcon());
        return;
    }
    const QImage transparent = withTransparentKey(m_glyph);
    // Each image's width is the glyph width divided by the count; for example, a 40-pixel glyph
    // with 2 images gives two 20-pixel images. The first is the Normal image and the second the
    // Disabled one, and any further images are ignored.
    const int width = transparent.width() / m_images;
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(transparent.copy(0, 0, width, transparent.height())),
                   QIcon::Normal);
    if (m_images > 1) {
        icon.addPixmap(QPixmap::fromImage(transparent.copy(width, 0, width, transparent.height())),
                       QIcon::Disabled);
    }
    setIcon(icon);
    setIconSize(QSize(width, transparent.height()));
}

void TBitBtn::setCaptionColour(const QColor& colour) {
    m_captionColour = colour;
    QPalette p = palette();
    // The colour takes effect through the ButtonText palette role; the stored copy is what
    // captionColour returns.
    p.setColor(QPalette::ButtonText, colour);
    setPalette(p);
}

TPanel::TPanel(QWidget* parent, const QString& name) : QWidget(parent) {
    setObjectName(name);
    // The default fill is grey (192, 192, 192).
    m_colour = QColor(192, 192, 192);
}

void TPanel::setColour(const QColor& colour) {
    m_colour = colour;
    update();
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_colour);
    if (!bordered) return;
    // Shrinking by one pixel keeps the bevel lines inside the widget. A raised panel is light on
    // top and left and dark on bottom and right; a sunken one swaps the two.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    painter.setPen(raised ? QColor(255, 255, 255) : QColor(128, 128, 128));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(raised ? QColor(128, 128, 128) : QColor(255, 255, 255));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

void TPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
}

TShape::TShape(QWidget* parent, const QString& name, Kind k) : QWidget(parent), kind(k) {
    setObjectName(name);
    hide();
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Antialiasing is off for plain rectangles so their edges stay on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, kind != Rectangle);
    painter.setPen(QPen(pen, penWidth));
    painter.setBrush(brush);
    // The rectangle is inset by half the pen width so the stroke stays inside the widget. For
    // example, a 20×20 shape with a pen width of 2 draws in (1, 1, 17.5, 17.5).
    const QRectF r = QRectF(rect()).adjusted(penWidth / 2.0, penWidth / 2.0, -penWidth / 2.0 - 0.5,
                                             -penWidth / 2.0 - 0.5);
    switch (kind) {
        case Circle:
            painter.drawEllipse(r);
            break;
        case Rectangle:
            painter.drawRect(r);
            break;
        case RoundRect:
            painter.drawRoundedRect(r, 6, 6);
            break;
    }
}

void TShape::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
}

}  // namespace quorvel::table
