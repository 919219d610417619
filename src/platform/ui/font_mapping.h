// Interface fonts by the names the suite's tables give them. The Japanese names of those
// tables are rarely installed here; a free Japanese font of the same kind stands in for
// them (the names stay as they are in the tables and settings).
#pragma once

#include <QFont>
#include <QString>
#include <string_view>

namespace quorvel::platform {

// The family to use for `requested`: itself when installed, else its stand-in (IPAGothic
// for the fixed-pitch Japanese face, IPAPGothic for the proportional ones), else itself
// and the font system's own fallback.
QString availableFontFamily(const QString& requested);

// A font of the family for `name` with the height in pixels.
QFont makeFont(std::string_view name, int pixelHeight, bool bold);

// Whether a family of exactly this name is installed (no stand-ins).
bool fontInstalled(std::string_view name);

}  // namespace quorvel::platform
