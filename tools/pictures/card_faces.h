// The normal card faces (standard and alternative sets) and the card backs, rendered
// from the free SVG card decks.
#pragma once

#include <QString>
#include <QStringList>

namespace quorvel::tools {

struct DeckFiles {
    QString standardFaces;     // face set "s"
    QString alternativeFaces;  // face set "j"
    QStringList backs;         // one deck per card-back type "1", "2", ...
};

// Writes every Card<size>{s,j}..., and Back<size><type>{v,h}<n> file into `folder`.
void writeCardFaces(const DeckFiles& decks, const QString& folder);
void writeCardBacks(const DeckFiles& decks, const QString& folder);

}  // namespace quorvel::tools
