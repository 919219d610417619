// The pictures of the compact card display: rank characters, suit marks, the keyboard
// cursor and the hand panels, one set per screen class.
#pragma once

#include <QString>

namespace quorvel::tools {

void writeCompactPictures(const QString& folder);

}  // namespace quorvel::tools
