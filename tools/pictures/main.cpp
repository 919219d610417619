// make_pictures: writes every picture of the card folder (faces, backs, call pictures,
// bid-box glyphs and the compact display's pictures) as .bmp files.
//   make_pictures <card folder> <standard deck.svgz> <alternative deck.svgz> <back deck>...
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "call_pictures.h"
#include "card_faces.h"
#include "compact_pictures.h"

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: make_pictures <card folder> <standard deck> <alternative deck> "
                     "<back deck>...\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "make_pictures: cannot create %s\n", argv[1]);
        return 1;
    }
    quorvel::tools::DeckFiles decks;
    decks.standardFaces = QString::fromLocal8Bit(argv[2]);
    decks.alternativeFaces = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) decks.backs << QString::fromLocal8Bit(argv[i]);

    quorvel::tools::writeCardFaces(decks, folder);
    quorvel::tools::writeCardBacks(decks, folder);
    quorvel::tools::writeCompactPictures(folder);
    quorvel::tools::writeCallPictures(folder);
    quorvel::tools::writeBidGlyphs(folder);
    return 0;
}
