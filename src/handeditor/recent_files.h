// The hand editor's five most recent files (QV.INI [HandEditor] File1 .. File5) and the
// texts and visibility of their File menu items.
#pragma once

#include <array>
#include <string>

namespace quorvel::handeditor {

using RecentFiles = std::array<std::string, 5>;  // File1 the newest; "" no file

// Puts `path` at the top (an empty path only closes the gaps), dropping an equal entry
// or, when the list is full, the oldest; the list keeps no gaps.
void AddRecentFile(RecentFiles& files, const std::string& path);

// The menu items shown: the entries up to the first empty one.
int visibleRecentItems(const RecentFiles& files);

// "&1 " .. "&5 " followed by the entry as it is on disk (an "&" in it doubled).
std::string recentItemCaption(const RecentFiles& files, int item);

}  // namespace quorvel::handeditor
