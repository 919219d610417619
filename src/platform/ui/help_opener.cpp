#include "platform/ui/help_opener.h"

#include <QDesktopServices>
#include <QString>
#include <filesystem>
#include <system_error>

#include "platform/file_paths.h"

namespace quorvel::platform {

namespace {
HelpViewerHook g_viewerHook;
}

HelpViewerHook setHelpViewerHook(HelpViewerHook hook) {
    HelpViewerHook previous = std::move(g_viewerHook);
    g_viewerHook = std::move(hook);
    return previous;
}

bool openHelp(const std::string& helpFilePath, std::string_view topic) {
    const std::filesystem::path path = findPath(helpFilePath);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(path.string()));
    if (!topic.empty()) {
        url.setFragment(QString::fromUtf8(topic.data(), static_cast<qsizetype>(topic.size())));
    }
    return g_viewerHook ? g_viewerHook(url) : QDesktopServices::openUrl(url);
}

}  // namespace quorvel::platform
