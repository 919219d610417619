// Message files of the shared network folder: any bytes in a file are read as a message, or
// found incomplete (still being written) or too large; the lines of a message, written
// again as the sender writes them, read back the same; a command line is refused or
// names a command within its ranges.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzz/fuzz_target.h"
#include "network/net_files.h"
#include "network/net_play.h"
#include "state/config.h"
#include "state/qvglob.h"

namespace quorvel::fuzz {

std::vector<std::string> seedInputs() {
    return {"NewSession2\r\nSpring tournaments\r\nPairs (match points)\r\n", "SelectBoard07\r\n",
            "Alert2\r\n15-17 HCP\r\nbalanced\r\n\r\n\r\n", "Hurry up !\n", "1S \r\n", "SA "};
}

}  // namespace quorvel::fuzz

namespace {

namespace fs = std::filesystem;
using namespace quorvel::network;

// The network folder of the run: made once, removed at exit.
struct NetFolder {
    fs::path path;
    NetFolder() {
        // In memory where the system has it: the run writes a file for every input.
        std::string pattern = fs::is_directory("/dev/shm") ? "/dev/shm/fuzz_net_XXXXXX"
                                                           : "/tmp/fuzz_net_XXXXXX";
        const char* created = ::mkdtemp(pattern.data());
        if (created == nullptr) std::abort();
        path = created;
    }
    ~NetFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& folder() {
    static const NetFolder made;
    return made.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quorvel::state::Config.NetworkDirectory = folder().string() + "/";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(folder() / "DAD_CMD.N", std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    const NetFileText read = readNetFile("DAD_CMD.N");
    if (bytes.size() > kMaxNetMessageBytes) {
        FUZZ_CHECK(read.status == ReadStatus::TooLarge && read.lines.empty());
        return 0;
    }
    if (bytes.empty() || bytes.back() != '\n') {
        FUZZ_CHECK(read.status == ReadStatus::Incomplete && read.lines.empty());
        return 0;
    }
    FUZZ_CHECK(read.status == ReadStatus::Read && !read.lines.empty());
    for (const std::string& line : read.lines) FUZZ_CHECK(line.find('\n') == std::string::npos);

    const NetCommand command = parseNetCommand(read.lines.front());
    switch (command.kind) {
        case NetCommand::Kind::NewSession:
            FUZZ_CHECK(command.number >= 1 && command.number <= 7);
            break;
        case NetCommand::Kind::SelectBoard:
            FUZZ_CHECK(command.number >= 1 && command.number <= quorvel::state::kMaxBoards);
            break;
        case NetCommand::Kind::Alert:
        case NetCommand::Kind::Stop:
            FUZZ_CHECK(command.number >= 0 && command.number <= 3);
            break;
        case NetCommand::Kind::Claim:
        case NetCommand::Kind::Invalid:
            break;
    }

    FUZZ_CHECK(writeNetFileAtomically("DAD_CMD.N", read.lines));
    const NetFileText again = readNetFile("DAD_CMD.N");
    FUZZ_CHECK(again.status == ReadStatus::Read && again.lines == read.lines);
    return 0;
}
