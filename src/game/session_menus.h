// Session menu files (*.MNU) of the installed tournament data: each subfolder of the
// installation may hold menus that group 3-team matches (.TRS) or pairs tournaments (.PRS)
// under a title. A menu lists each tournament's file and title; the tournament chooser
// shows them with how far each has been played, from the first line of its results log.
#pragma once

#include <string>
#include <vector>

namespace quorvel::game {

inline constexpr int kMaxMenuFolders = 150;
inline constexpr int kMaxMenuFiles = 100;
inline constexpr int kMaxMenuEntries = 99;

struct menutype {
    std::string title;  // the tournament's title
    std::string fname;  // its file, relative to the menu file's folder
    // The column-8 mark of its results log's first line: "!" finished, " " unfinished,
    // empty without a log.
    std::string flag;
};

struct MenuHeader {
    std::string title;
    std::string extension;  // of the first entry's file name, "." included
    int status = 0;         // 0 done, 1 cannot open, 2 format error
};
MenuHeader ReadMenuHeader(const std::string& path);

// The menu files of `kind` (".TRS" or ".PRS") in the subfolders of the parent folder:
// each as subfolder + "/" + file name, with its group title.
struct MenuFileList {
    std::vector<std::string> files;
    std::vector<std::string> titles;
};
MenuFileList FindMenuFiles(const std::string& parentFolder, const std::string& kind);

struct MenuContents {
    int status = 0;  // 0 done, 1 cannot open, 2 format error
    std::vector<menutype> entries;
    std::vector<std::string> entryStatus;  // columns 9-58 of each log's first line
};
MenuContents ReadMenuFile(const std::string& path, const std::string& kind);

// The results log of a tournament file: its name with ".TLG" (teams) or ".PLG" (pairs)
// in place of the extension; a name without an extension gets the log's extension added.
std::string tournamentLogName(const std::string& tournamentFile, const std::string& kind);

// The chooser's two lines for an entry: its title, then how far it was played.
std::vector<std::string> menuListLines(const MenuContents& menu);

}  // namespace quorvel::game
