// Opens a topic of the program's help file. Help is optional: when the file is missing
// nothing happens and nothing is said.
#pragma once

#include <QUrl>
#include <functional>
#include <string>
#include <string_view>

namespace quorvel::platform {

// Opens `helpFilePath` (found whatever its case) at `topic` with the desktop's viewer;
// false when the file is missing or no viewer took it.
bool openHelp(const std::string& helpFilePath, std::string_view topic = {});

// Replaces the desktop's viewer (tests); returns the previous hook.
using HelpViewerHook = std::function<bool(const QUrl&)>;
HelpViewerHook setHelpViewerHook(HelpViewerHook hook);

}  // namespace quorvel::platform
