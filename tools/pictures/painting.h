// Drawing helpers shared by the picture tool's writers.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

namespace quorvel::tools {

inline const QColor kCardRed(200, 0, 0);
inline const QColor kCardBlack(0, 0, 0);

// The suit symbol (clubs 0 .. spades 3) as a character.
QString suitSymbol(int suit);
QColor suitColour(int suit);

// A bold font whose glyphs are `pixelHeight` high (cap height), condensed by `stretch`
// percent when it is below 100.
QFont boldFont(const QString& family, double pixelHeight, int stretch = 100);

// Draws `text` centred in `rect`, scaled down horizontally when it would not fit.
void drawFittedText(class QPainter& painter, const QRectF& rect, const QString& text,
                    const QFont& font, const QColor& colour);

// Saves `image` as a 24-bit .bmp under `folder`; stops the tool on a failure.
void saveBitmap(const QImage& image, const QString& folder, const QString& name);

}  // namespace quorvel::tools
