// The call pictures of the bubbles, the auction grid and the contract panel, and the
// glyphs of the bid box.
#pragma once

#include <QString>

namespace quorvel::tools {

void writeCallPictures(const QString& folder);
void writeBidGlyphs(const QString& folder);

}  // namespace quorvel::tools
