// DataFolders: where the main program finds every file, derived once at start-up from its
// own path. The program folder holds QV.INI, the logs and the programs; its parent holds
// the data folders. Each path ends in "/".
#pragma once

#include <string>
#include <string_view>

namespace quorvel::state {

struct DataFolderPaths {
    std::string ProgramFolder;   // QV.INI, the logs, LASTSESS.REC
    std::string ParentFolder;    // empty when the program folder is the root
    std::string BidsysFolder;    // bidding systems and the closed-room exchange
    std::string BidfilesFolder;  // the compiler's module files
    std::string SummaryFolder;   // the summary module files
    std::string CardFolder;      // card and call pictures
    std::string WaveFolder;      // sound effects
    std::string BinFolder;       // help and third-language files
    std::string MyHandsFolder;   // where the hand dialogs start
};

extern DataFolderPaths DataFolders;

// The folders of a program at `programPath` ("\" separators are taken as "/"): the program
// folder is the path up to its last "/", the parent folder that up to the "/" before it.
DataFolderPaths deriveDataFolders(std::string_view programPath);

// The path of the running program, or an empty text when the system cannot tell.
std::string runningProgramPath();

}  // namespace quorvel::state

// The one instance, under the name every subsystem's code uses.
namespace quorvel {
using state::DataFolders;
}  // namespace quorvel
