// Drawing helpers of the picture tool.
#include "painting.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <cstdlib>

namespace quorvel::tools {

QString suitSymbol(int suit) {
    static const char16_t symbols[] = {u'\u2663', u'\u2666', u'\u2665', u'\u2660'};
    return QString(QChar(symbols[suit]));
}

QColor suitColour(int suit) {
    return (suit == 1 || suit == 2) ? kCardRed : kCardBlack;
}

QFont boldFont(const QString& family, double pixelHeight, int stretch) {
    QFont font(family);
    font.setBold(true);
    font.setStyleStrategy(QFont::PreferAntialias);
    // Cap height of the sans fonts used here is about 0.73 of the pixel size.
    font.setPixelSize(std::max(1, static_cast<int>(pixelHeight / 0.73 + 0.5)));
    if (stretch != 100) font.setStretch(stretch);
    return font;
}

void drawFittedText(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                    const QColor& colour) {
    // Glyph outlines are placed by their ink box, so that letters sit where they are
    // meant to whatever the font's side bearings.
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF ink = path.boundingRect();
    if (ink.isEmpty()) return;
    double sx = 1.0;
    double sy = 1.0;
    if (ink.width() > rect.width()) sx = rect.width() / ink.width();
    if (ink.height() > rect.height()) sy = rect.height() / ink.height();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.center());
    painter.scale(sx, sy);
    painter.translate(-ink.center());
    painter.fillPath(path, colour);
    painter.restore();
}

void saveBitmap(const QImage& image, const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name);
    if (!image.convertToFormat(QImage::Format_RGB888).save(path, "BMP")) {
        std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

}  // namespace quorvel::tools
