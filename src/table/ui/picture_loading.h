// Loading the card folder's pictures at start-up: LoadCardImages (faces, backs, call
// pictures, compact extras) and LoadBidButtonGlyphs (the bid box's glyphs or words).
#pragma once

#include <QImage>
#include <QString>

#include "platform/result.h"

namespace quorvel::table {

// A picture of the card folder, found whatever the case of its name. The error names
// the file.
Result<QImage> loadPicture(const QString& fileName);

// Binds the card, hand-panel and trick pictures and loads every picture; a missing or
// unreadable file fails with its name and nothing further is loaded.
Status LoadCardImages();

// Dresses the bid box with the glyph files (BitmapBidBtn 1) or with the call words of the
// output language.
Status LoadBidButtonGlyphs();

}  // namespace quorvel::table
