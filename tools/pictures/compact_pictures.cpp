// Compact display pictures. Their sizes follow the compact hand layout: a rank picture is
// as wide as the smallest card step of its class and as high as the gap to the cursor
// line below it; a panel holds four rows of thirteen ranks with the suit symbols in its
// left margin.
#include "compact_pictures.h"

#include <QPainter>

#include "language_words.h"
#include "painting.h"
#include "table/picture_names.h"

namespace quorvel::tools {

namespace {

using table::PictureChoice;

struct CompactSizes {
    QSize rank;
    QSize mark;
    QSize panel;
    int firstRowTop;  // dy of the compact layout
    int rowStep;
    int leftMargin;  // smallest dx of the compact layout
};
const CompactSizes kCompact[4] = {
    {{11, 16}, {15, 15}, {158, 102}, 9, 24, 13},
    {{14, 18}, {17, 17}, {202, 122}, 10, 27, 17},
    {{17, 21}, {20, 20}, {242, 142}, 11, 31, 19},
    {{23, 25}, {24, 24}, {334, 172}, 14, 38, 33},
};

const char* kRankTexts[] = {"", "", "", "", "10", "9", "8", "7", "6", "5", "4", "3", "2"};

QImage whiteImage(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void writeRanks(int screenClass, const QString& folder) {
    const QSize size = kCompact[screenClass].rank;
    const QRectF ink(0.5, 1, size.width() - 1, size.height() - 2);
    const QFont font = boldFont("DejaVu Sans", ink.height() * 0.95, 80);
    for (int card = 0; card < 52; ++card) {
        const int suit = card / 13;
        if (suit == 3 || suit == 2) continue;  // clubs and diamonds name both colours
        const int rank = card % 13;
        for (int language = 0; language < table::kOutputLanguages; ++language) {
            if (rank >= 4 && language > 0) break;
            const QString text = rank < 4 ? pictureWords()[language].honours.mid(rank, 1)
                                          : QString(kRankTexts[rank]);
            QImage image = whiteImage(size);
            QPainter painter(&image);
            drawFittedText(painter, ink, text, font, suitColour(suit));
            painter.end();
            PictureChoice choice{screenClass, 1, "", "1", language};
            saveBitmap(image, folder, QString::fromStdString(table::faceFileName(choice, card)));
        }
    }
}

void drawSuit(QPainter& painter, const QRectF& rect, int suit) {
    drawFittedText(painter, rect, suitSymbol(suit), boldFont("DejaVu Sans", rect.height()),
                   suitColour(suit));
}

void writeMarksCursorAndPanel(int screenClass, const QString& folder) {
    const CompactSizes& sizes = kCompact[screenClass];
    const PictureChoice choice{screenClass, 1, "", "1", 0};
    const auto names = table::cardImageFiles(choice);
    for (int suit = 0; suit < 4; ++suit) {
        QImage mark = whiteImage(sizes.mark);
        QPainter painter(&mark);
        drawSuit(painter, QRectF(1, 1, sizes.mark.width() - 2, sizes.mark.height() - 2), suit);
        painter.end();
        saveBitmap(mark, folder, QString::fromStdString(names[52 + suit]));
    }

    // The cursor lies behind the pointed card, 1 pixel up and left: a frame around it
    // with a thicker bar below.
    QImage cursor(sizes.rank + QSize(2, 4), QImage::Format_RGB32);
    cursor.fill(QColor(0, 64, 224));
    saveBitmap(cursor, folder, QString::fromStdString(table::cursorFileName(choice)));

    QImage panel = whiteImage(sizes.panel);
    QPainter painter(&panel);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(0, 0, sizes.panel.width() - 1, sizes.panel.height() - 1);
    static const int rowSuits[] = {3, 2, 1, 0};  // spades, hearts, diamonds, clubs
    for (int row = 0; row < 4; ++row) {
        const double top = sizes.firstRowTop + row * sizes.rowStep;
        const double side = std::min<double>(sizes.leftMargin - 3, sizes.rank.height() - 2);
        drawSuit(painter, QRectF(1.5, top + (sizes.rank.height() - side) / 2, side, side),
                 rowSuits[row]);
    }
    painter.end();
    saveBitmap(panel, folder, QString::fromStdString(table::panelFileName(choice)));
}

}  // namespace

void writeCompactPictures(const QString& folder) {
    for (int screenClass = 0; screenClass < 4; ++screenClass) {
        writeRanks(screenClass, folder);
        writeMarksCursorAndPanel(screenClass, folder);
    }
}

}  // namespace quorvel::tools
