#include "platform/ui/help_opener.h"

#include <QDesktopServices>
#include <QDir>
#include <QString>
#include <QTemporaryFile>
#include <system_error>

#include "platform/file_paths.h"
#include "platform/ui/message_box.h"

namespace quorvel::platform {

namespace {

namespace fs = std::filesystem;

DesktopOpener g_opener;

bool isRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool isPage(const QUrl& url) {
    const QString name = url.fileName();
    return name.endsWith(".htm", Qt::CaseInsensitive) ||
           name.endsWith(".html", Qt::CaseInsensitive);
}

// The desktop's opener of local files forgets a fragment ("#Board_3") on the way to the
// browser; a small page that forwards to the whole address keeps it. The page is removed
// when the program ends.
QUrl forwardingPage(const QUrl& target) {
    static QTemporaryFile page(QDir::temp().filePath("quorvel-page-XXXXXX.html"));
    const QByteArray address = QString::fromUtf8(target.toEncoded()).toHtmlEscaped().toUtf8();
    const QByteArray html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
                            "<meta http-equiv=\"refresh\" content=\"0; url=" + address +
                            "\"><title>Quorvel</title></head>\n<body><p><a href=\"" + address +
                            "\">" + address + "</a></p></body></html>\n";
    if (!page.isOpen() && !page.open()) return target;
    if (!page.resize(0) || !page.seek(0) || page.write(html) != html.size() || !page.flush()) {
        return target;
    }
    return QUrl::fromLocalFile(page.fileName());
}

bool openWithDesktop(const QUrl& url) {
    const bool forward = url.isLocalFile() && url.hasFragment() && isPage(url);
    const QUrl shown = forward ? forwardingPage(url) : url;
    if (QDesktopServices::openUrl(shown)) return true;
    showMessageBox(BoxKind::Information,
                   QString("No program could be started to show\n%1\nOpen it in a web browser.")
                       .arg(url.isLocalFile() ? url.toLocalFile() : url.toString()));
    return false;
}

// "::/st0020.html", "st0020.html" or "st0020" as the page's file name.
std::string pageName(std::string_view topic) {
    if (topic.substr(0, 3) == "::/") topic.remove_prefix(3);
    std::string name(topic.empty() ? std::string_view("toppage") : topic);
    if (name.find('.') == std::string::npos) name += ".html";
    return name;
}

}  // namespace

DesktopOpener setDesktopOpener(DesktopOpener opener) {
    DesktopOpener previous = std::move(g_opener);
    g_opener = std::move(opener);
    return previous;
}

bool openOnDesktop(const QUrl& url) {
    return g_opener ? g_opener(url) : openWithDesktop(url);
}

bool openFileOnDesktop(const std::string& path, std::string_view fragment) {
    if (path.empty()) return false;
    const fs::path found = findPath(path);
    if (!isRegularFile(found)) return false;
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(fs::absolute(found).string()));
    if (!fragment.empty()) {
        url.setFragment(QString::fromUtf8(fragment.data(), static_cast<qsizetype>(fragment.size())));
    }
    return openOnDesktop(url);
}

fs::path helpPagePath(const std::string& helpFilePath, std::string_view topic) {
    if (helpFilePath.empty()) return {};
    const fs::path file(helpFilePath);
    const std::string page = pageName(topic);
    for (const fs::path& folder :
         {file.parent_path() / file.stem(), file.parent_path() / "qve"}) {
        const fs::path found = findPath(folder / page);
        if (isRegularFile(found)) return found;
    }
    return {};
}

bool openHelp(const std::string& helpFilePath, std::string_view topic) {
    const fs::path page = helpPagePath(helpFilePath, topic);
    return !page.empty() && openFileOnDesktop(page.string());
}

}  // namespace quorvel::platform
