// Pages shown in the desktop's web browser: the programs' help pages and the guide pages
// of hand-record files. Everything goes through one opener, which tests replace to see
// what would have been opened.
//
// Help comes as one HTML page per topic in a folder beside the language's help file name:
// bin/qve.chm names the pages in bin/qve/, bin/qvj.chm those in bin/qvj/, bin/sorel3.chm
// those in bin/sorel3/. A language without a page of its own shows the English page of
// bin/qve/. Help is optional: without a page nothing happens and nothing is said.
#pragma once

#include <QUrl>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace quorvel::platform {

// Hands `url` to the desktop (its web browser for a page); false when nothing took it.
// The desktop's opener is waited for a moment to learn whether it found a program; when it
// did not (or none could be started), a box says which file was to be shown. An opener
// still running after the wait counts as having found one; should it fail later, the box
// comes then.
bool openOnDesktop(const QUrl& url);

// Replaces the desktop (tests); returns the previous opener. An empty opener restores the
// desktop.
using DesktopOpener = std::function<bool(const QUrl&)>;
DesktopOpener setDesktopOpener(DesktopOpener opener);

// Opens the file `path` (found whatever its case), at `fragment` when one is given; false
// when the file is missing.
bool openFileOnDesktop(const std::string& path, std::string_view fragment = {});

// The page of `topic` ("::/st0020.html", "st0020.html" or "st0020"; empty for the
// contents page "toppage") for the help file `helpFilePath`; empty when no page exists.
std::filesystem::path helpPagePath(const std::string& helpFilePath, std::string_view topic);

// Opens the page of `topic`; false when there is none or nothing took it.
bool openHelp(const std::string& helpFilePath, std::string_view topic = {});

}  // namespace quorvel::platform
