/*
 * Derives the program's folders from the path of its own executable: deriveDataFolders keeps the
 * path up to its last "/", then up to the "/" before that, and appends fixed data-folder names to
 * that parent; runningProgramPath reads the path from /proc/self/exe.
 */
#include "state/data_folders.h"

#include <filesystem>
#include <system_error>

#include "platform/file_paths.h"

namespace quorvel::state {

DataFolderPaths DataFolders;

DataFolderPaths deriveDataFolders(std::string_view programPath) {
    const std::string path = platform::toNativeSeparators(programPath);
    DataFolderPaths f;
    const std::size_t last = path.rfind('/');
    f.ProgramFolder = last == std::string::npos ? std::string{} : path.substr(0, last + 1);
    if (f.ProgramFolder.size() >= 2) {
        // Starting the search at size() - 2 skips the program folder's own trailing "/": "/a/b/qv"
        // gives "/a/b/" and then "/a/".
        const std::size_t parent = f.ProgramFolder.rfind('/', f.ProgramFolder.size() - 2);
        if (parent != std::string::npos) f.ParentFolder = f.ProgramFolder.substr(0, parent + 1);
    }
    const std::string& p = f.ParentFolder;
    f.BidsysFolder = p + "bidsys/";
    f.BidfilesFolder = p + "bidfiles/";
    f.SummaryFolder = p + "summary/";
    f.CardFolder = p + "card/";
    f.WaveFolder = p + "wave/";
    f.BinFolder = p + "bin/";
    f.MyHandsFolder = p + "MyHands/";
    return f;
}

std::string runningProgramPath() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string{} : exe.string();
}

}  // namespace quorvel::state
