#include "platform/ui/help_opener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryFile>
#include <QTimer>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/child_process.h"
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

// How long the desktop's opener is waited for. One still running then has most likely
// handed the page to a browser that it waits for; should it fail later all the same (a slow
// search for a program on a busy machine), the page is named then.
constexpr int kOpenerVerdictMs = 2000;

void sayNotShown(const QUrl& url) {
    showMessageBox(BoxKind::Information,
                   QString("No program could show\n%1\nOpen it in a web browser.")
                       .arg(url.isLocalFile() ? url.toLocalFile() : url.toString()));
}

// An opener that outlived the wait, with the page it was to show.
struct RunningOpener {
    std::unique_ptr<ChildProcess> process;
    QUrl page;
};

// Watches the openers that outlived the wait until they end (collecting each, so that none
// stays behind as a zombie), and names the page of one that failed. A program that ends
// first leaves them running.
void watchUntilEnded(RunningOpener opener) {
    static std::vector<RunningOpener> running;
    static QTimer* watch = nullptr;
    running.push_back(std::move(opener));
    if (!watch) {
        watch = new QTimer(QCoreApplication::instance());
        watch->setInterval(250);
        QObject::connect(watch, &QTimer::timeout, [] {
            std::vector<QUrl> failed;
            std::erase_if(running, [&](const RunningOpener& o) {
                if (o.process->running()) return false;
                if (o.process->exitCode() != 0) failed.push_back(o.page);
                return true;
            });
            if (running.empty()) watch->stop();
            for (const QUrl& page : failed) sayNotShown(page);
        });
    }
    watch->start();
}

enum class Opened { Yes, No, NoOpener };

// Runs the desktop's opener ("xdg-open") on `shown` and judges it by how it ends: it exits
// with 0 once a program took the page and with another code when none could ("no method
// available"). While it runs the program's windows are drawn and its timers tick; the
// user's input waits for the verdict. `page` is what a later failure names.
Opened runDesktopOpener(const QUrl& shown, const QUrl& page) {
    const QString program = QStandardPaths::findExecutable("xdg-open");
    if (program.isEmpty()) return Opened::NoOpener;
    const QString argument =
        shown.isLocalFile() ? shown.toLocalFile() : QString::fromUtf8(shown.toEncoded());
    auto opener = std::make_unique<ChildProcess>();
    std::error_code ec;
    const fs::path folder = fs::current_path(ec);
    if (!opener->start(program.toStdString(), {argument.toStdString()},
                       ec ? fs::path("/") : folder)) {
        return Opened::No;
    }
    QEventLoop wait;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &wait, [&] {
        if (!opener->running()) wait.quit();
    });
    poll.start(10);
    QTimer::singleShot(kOpenerVerdictMs, &wait, &QEventLoop::quit);
    if (opener->running()) wait.exec(QEventLoop::ExcludeUserInputEvents);
    if (opener->running()) {
        watchUntilEnded({std::move(opener), page});
        return Opened::Yes;
    }
    return opener->exitCode() == 0 ? Opened::Yes : Opened::No;
}

// The page shown by the desktop's opener, or where none runs by whatever Qt knows of the
// desktop; when the page could not be shown a box names it, so that the user can open it.
bool openWithDesktop(const QUrl& url) {
    const bool forward = url.isLocalFile() && url.hasFragment() && isPage(url);
    const QUrl shown = forward ? forwardingPage(url) : url;
    Opened opened = runDesktopOpener(shown, url);
    if (opened == Opened::NoOpener) {
        opened = QDesktopServices::openUrl(shown) ? Opened::Yes : Opened::No;
    }
    if (opened == Opened::Yes) return true;
    sayNotShown(url);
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
