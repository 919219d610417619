#include "platform/ui/font_mapping.h"

#include <QFontDatabase>
#include <QStringList>

namespace quorvel::platform {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

struct StandIn {
    const char* requested;
    const char* standIn;
};
constexpr StandIn kStandIns[] = {
    {"ＭＳ ゴシック", "IPAGothic"},
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"メイリオ", "IPAPGothic"},
};

}  // namespace

bool fontInstalled(std::string_view name) {
    // Case-sensitive, unlike the lookups in availableFontFamily.
    return QFontDatabase::families().contains(fromUtf8(name), Qt::CaseSensitive);
}

QString availableFontFamily(const QString& requested) {
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(requested, Qt::CaseInsensitive)) return requested;
    for (const StandIn& s : kStandIns) {
        if (requested == QString::fromUtf8(s.requested) &&
            installed.contains(QString::fromUtf8(s.standIn), Qt::CaseInsensitive)) {
            return QString::fromUtf8(s.standIn);
        }
    }
    // Unresolved names are returned as asked, leaving the choice of face to Qt's font matching.
    return requested;
}

QFont makeFont(std::string_view name, int pixelHeight, bool bold) {
    QFont font(availableFontFamily(fromUtf8(name)));
    // A height of zero or less keeps the font's default size.
    if (pixelHeight > 0) font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

}  // namespace quorvel::platform
