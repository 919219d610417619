// Card faces and backs. Faces are the deck's own pictures at the sizes the table layout
// assumes; an honour whose letter differs in the output language gets that letter painted
// over the deck's corner indices. Backs come in four designs per type (the board's design
// is (board - 1) mod 4 + 1), made by turning the hue of the deck's back.
#include "card_faces.h"

#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

#include "language_words.h"
#include "painting.h"
#include "table/picture_names.h"

namespace quorvel::tools {

namespace {

using table::PictureChoice;

// One entry per picture size. screenClass picks the class that PictureChoice names the files
// under, and upright is the card's pixel size.
struct SizeClass {
    int screenClass;  // a class whose face pictures have this size
    QSize upright;
};
// Picture sizes "0", "2", "3" (size "0" serves classes 0 and 1).
const SizeClass kSizes[] = {{1, {59, 85}}, {2, {71, 103}}, {3, {95, 145}}};

// The fill colour behind each rendered element, which shows through wherever the deck's picture
// leaves the rounded corners uncovered.
const QColor kTableGreen(0, 128, 0);

// Where a deck prints the rank letter of its top-left corner index, as fractions of the
// card; the bottom-right index is the same box turned half round.
struct IndexBox {
    // The letter rectangle, given as fractions of the card's width and height. stretch is passed
    // on to boldFont together with family.
    QRectF letter;
    QString family;
    int stretch;
};

// Fractions for the standard deck's corner index. For example, on a 59x85 face the box comes to
// about 0.9,2.6 with a size of 13.9x17.4 pixels.
const IndexBox kNicuIndex{{0.015, 0.03, 0.235, 0.205}, "DejaVu Sans", 85};
const IndexBox kClassicIndex{{0.005, 0.012, 0.155, 0.11}, "Liberation Serif", 100};

// card is suit * 13 + rank, where rank 0 is the ace and rank 12 the two. For example, card 14
// gives 14 % 13 = 1 (king) and 14 / 13 = 1 (diamond), so "king_diamond".
QString elementId(int card) {
    static const char* suits[] = {"club", "diamond", "heart", "spade"};
    static const char* ranks[] = {"1", "king", "queen", "jack", "10", "9", "8",
                                  "7", "6",    "5",     "4",    "3",  "2"};
    return QString("%1_%2").arg(ranks[card % 13], suits[card / 13]);
}

// Ends the whole program when the deck cannot be read. Otherwise the caller owns the returned
// renderer.
QSvgRenderer* openDeck(const QString& path) {
    auto* deck = new QSvgRenderer(path);
    if (!deck->isValid()) {
        std::fprintf(stderr, "make_pictures: cannot read the card deck %s\n", qPrintable(path));
        std::exit(1);
    }
    return deck;
}

// The element is scaled to fill the whole image, so the deck's aspect ratio gives way to the size
// asked for.
QImage renderElement(QSvgRenderer& deck, const QString& id, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(kTableGreen);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    deck.render(&painter, id, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// The white fill hides the deck's own letter before the new one is drawn. For corner 1, the
// painter is moved to the bottom-right and turned 180 degrees, so the same rectangle lands upside
// down in the opposite corner.
void paintIndexLetter(QImage& face, const IndexBox& box, const QString& letter, int suit) {
    const QSizeF size = face.size();
    const QRectF topLeft(box.letter.x() * size.width(), box.letter.y() * size.height(),
                         box.letter.width() * size.width(), box.letter.height() * size.height());
    QPainter painter(&face);
    const QFont font = boldFont(box.family, topLeft.height() * 0.9, box.stretch);
    for (int corner = 0; corner < 2; ++corner) {
        painter.save();
        if (corner == 1) {
            painter.translate(size.width(), size.height());
            painter.rotate(180);
        }
        painter.fillRect(topLeft, Qt::white);
        drawFittedText(painter, topLeft, letter, font, suitColour(suit));
        painter.restore();
    }
}

// Each face is rendered once per size and then copied for each language. Only ranks 0 to 3 (ace to
// jack) get files for languages other than the first. An honour is saved for every language, even
// where its letter matches English and is left unpainted.
void writeFaceSet(QSvgRenderer& deck, const IndexBox& index, const QString& cardFaceType,
                  const QString& folder) {
    const QString english = pictureWords()[0].honours;
    for (const SizeClass& size : kSizes) {
        for (int card = 0; card < 52; ++card) {
            const QImage face = renderElement(deck, elementId(card), size.upright);
            const int rank = card % 13;
            for (int language = 0; language < table::kOutputLanguages; ++language) {
                if (rank >= 4 && language > 0) break;  // only honours differ by language
                PictureChoice choice{size.screenClass, 0, cardFaceType.toStdString(), "1",
                                     language};
                QImage picture = face;
                const QString letter = pictureWords()[language].honours.mid(rank, 1);
                if (rank < 4 && letter != english.mid(rank, 1)) {
                    paintIndexLetter(picture, index, letter, card / 13);
                }
                saveBitmap(picture, folder,
                           QString::fromStdString(table::faceFileName(choice, card)));
            }
        }
    }
}

// Pixels without a hue (h of -1) or with a saturation of 30 or less keep their colour, so white
// and grey stay as they are. For example, a hue of 350 turned by 110 gives 460 % 360 = 100.
QImage turnHue(const QImage& image, int degrees) {
    if (degrees == 0) return image;
    QImage result = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            QColor colour = QColor::fromRgb(line[x]);
            int h, s, v;
            colour.getHsv(&h, &s, &v);
            if (h >= 0 && s > 30) colour.setHsv((h + degrees) % 360, s, v);
            line[x] = colour.rgb();
        }
    }
    return result;
}

}  // namespace

// The standard deck is written under face type "" with the standard index box, and the alternative
// deck under "1" with the classic box.
void writeCardFaces(const DeckFiles& decks, const QString& folder) {
    std::unique_ptr<QSvgRenderer> standard(openDeck(decks.standardFaces));
    std::unique_ptr<QSvgRenderer> alternative(openDeck(decks.alternativeFaces));
    writeFaceSet(*standard, kNicuIndex, "", folder);
    writeFaceSet(*alternative, kClassicIndex, "1", folder);
}

// Design 0 has a turn of 0 and so keeps the deck's own back. The back type is numbered type + 1 in
// PictureChoice.
void writeCardBacks(const DeckFiles& decks, const QString& folder) {
    static const int designHues[] = {0, 110, 200, 290};
    // Each back type has its own deck file, which is read and exits the program if invalid, just
    // as the face decks are.
    for (int type = 0; type < decks.backs.size(); ++type) {
        std::unique_ptr<QSvgRenderer> deck(openDeck(decks.backs[type]));
        for (const SizeClass& size : kSizes) {
            const QImage back = renderElement(*deck, "back", size.upright);
            PictureChoice choice{size.screenClass, 0, "", QString::number(type + 1).toStdString(),
                                 0};
            const auto names = table::backFiles(choice);
            // backFiles lists the names in pairs: the upright picture at 2 * design and the one
            // turned a quarter at 2 * design + 1.
            for (int design = 0; design < 4; ++design) {
                const QImage upright = turnHue(back, designHues[design]);
                saveBitmap(upright, folder, QString::fromStdString(names[2 * design]));
                saveBitmap(upright.transformed(QTransform().rotate(90)), folder,
                           QString::fromStdString(names[2 * design + 1]));
            }
        }
    }
}

}  // namespace quorvel::tools
