// Call pictures and bid-box glyphs. A glyph of a button that can be disabled holds two
// images side by side, enabled then disabled (drawn in pure white and grey only, which
// the window recolours to the system's 3-D colours); the pass glyph holds one. Pixels of
// the colour in the bottom-left corner are transparent.
#include "call_pictures.h"

#include <QPainter>
#include <QPainterPath>

#include "language_words.h"
#include "painting.h"
#include "table/picture_names.h"

namespace quorvel::tools {

namespace {

using table::PictureChoice;

const QColor kGlyphKey(192, 192, 192);
const QColor kPassGreen(0, 150, 60);
const QColor kDoubleRed(210, 20, 20);
const QColor kRedoubleBlue(20, 60, 200);

// A call: level + suit symbol, or level + notrump word, or a word on a coloured card.
struct CallFace {
    QString level;
    int suit = -1;  // 0..3 for a suit bid
    QString word;   // notrump word, or the word of pass, double, redouble
    QColor background = Qt::white;
    QColor ink = Qt::black;
};

void drawCall(QPainter& painter, const QRectF& rect, const CallFace& call, bool plain) {
    const QFont font = boldFont("DejaVu Sans", rect.height() * 0.9, 90);
    if (call.suit < 0) {
        drawFittedText(painter, rect, call.level + call.word, font, call.ink);
        return;
    }
    // The level digit takes the left part, the suit symbol the right part.
    const double split = rect.width() * 0.42;
    QRectF left(rect.left(), rect.top(), split, rect.height());
    QRectF right(rect.left() + split, rect.top(), rect.width() - split, rect.height());
    drawFittedText(painter, left, call.level, font, call.ink);
    drawFittedText(painter, right, suitSymbol(call.suit), boldFont("DejaVu Sans", rect.height()),
                   plain ? call.ink : suitColour(call.suit));
}

CallFace callFace(int index, int language) {
    CallFace call;
    if (index < 35) {
        call.level = QString::number(index / 5 + 1);
        if (index % 5 < 4) {
            call.suit = index % 5;
        } else {
            call.word = pictureWords()[language].notrump;
        }
        return call;
    }
    static const char* words[] = {"Pass", "X", "XX"};
    const QColor backgrounds[] = {kPassGreen, kDoubleRed, kRedoubleBlue};
    call.word = words[index - 35];
    call.background = backgrounds[index - 35];
    call.ink = Qt::white;
    return call;
}

QImage callPicture(QSize size, const CallFace& call) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0, 128, 0));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 3, 3);
    painter.fillPath(card, call.background);
    painter.setPen(QColor(96, 96, 96));
    painter.drawPath(card);
    drawCall(painter, QRectF(2, 2, size.width() - 4, size.height() - 4), call, false);
    return image;
}

// The disabled image: the shape in grey over a white copy 1 pixel down and right, both
// without antialiasing so that every pixel is either pure colour or the key.
void drawDisabled(QImage& glyph, const QRectF& rect, const CallFace& call) {
    QImage mask(glyph.size(), QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter maskPainter(&mask);
    CallFace black = call;
    black.ink = Qt::black;
    drawCall(maskPainter, rect, black, true);
    maskPainter.end();
    const QRgb white = qRgb(255, 255, 255);
    const QRgb grey = qRgb(128, 128, 128);
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < glyph.height(); ++y) {
            for (int x = 0; x < glyph.width(); ++x) {
                if (qGray(mask.pixel(x, y)) >= 128) continue;
                const int tx = pass == 0 ? x + 1 : x;
                const int ty = pass == 0 ? y + 1 : y;
                if (tx < glyph.width() && ty < glyph.height())
                    glyph.setPixel(tx, ty, pass == 0 ? white : grey);
            }
        }
    }
}

QImage glyph(int halfWidth, int height, const CallFace& call, bool withDisabled) {
    QImage image(halfWidth * (withDisabled ? 2 : 1), height, QImage::Format_RGB32);
    image.fill(kGlyphKey);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    CallFace enabled = call;
    drawCall(painter, QRectF(1, 1, halfWidth - 3, height - 3), enabled, false);
    painter.end();
    if (withDisabled)
        drawDisabled(image, QRectF(halfWidth + 1, 1, halfWidth - 3, height - 3), call);
    return image;
}

}  // namespace

void writeCallPictures(const QString& folder) {
    const struct {
        int screenClass;
        QSize size;
    } sizes[] = {{0, {27, 16}}, {2, {32, 20}}};
    for (const auto& size : sizes) {
        for (int language = 0; language < table::kOutputLanguages; ++language) {
            const auto names =
                table::callPictureFiles(PictureChoice{size.screenClass, 0, "", "1", language});
            for (int index = 0; index < 38; ++index) {
                const bool notrump = index < 35 && index % 5 == 4;
                if (language > 0 && !notrump) continue;
                saveBitmap(callPicture(size.size, callFace(index, language)), folder,
                           QString::fromStdString(names[index]));
            }
        }
    }
}

void writeBidGlyphs(const QString& folder) {
    for (int language = 0; language < table::kOutputLanguages; ++language) {
        const auto names = table::bidGlyphFiles(language);
        for (int i = 0; i < 35; ++i) {
            if (language > 0 && i % 5 != 4) continue;
            saveBitmap(glyph(28, 16, callFace(i, language), true), folder,
                       QString::fromStdString(names[i]));
        }
        CallFace pass;
        pass.word = pictureWords()[language].pass;
        pass.ink = QColor(0, 110, 40);
        saveBitmap(glyph(44, 16, pass, false), folder, QString::fromStdString(names[35]));
        if (language > 0) continue;
        CallFace x;
        x.word = "X";
        x.ink = kDoubleRed;
        saveBitmap(glyph(28, 16, x, true), folder, QString::fromStdString(names[36]));
        CallFace xx;
        xx.word = "XX";
        xx.ink = kRedoubleBlue;
        saveBitmap(glyph(28, 16, xx, true), folder, QString::fromStdString(names[37]));
        CallFace alert;
        alert.word = "Alert";
        alert.ink = QColor(200, 100, 0);
        saveBitmap(glyph(42, 16, alert, true), folder, QString::fromStdString(names[38]));
        CallFace stop;
        stop.word = "Stop";
        stop.ink = kDoubleRed;
        saveBitmap(glyph(42, 16, stop, true), folder, QString::fromStdString(names[39]));
    }
}

}  // namespace quorvel::tools
