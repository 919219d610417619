// Kills a generation at its k-th file step: the generation runs in a child process whose
// fault hook counts the file steps (every create, write, rename, removal and new folder
// of the compiler's writers and the staging, the log's line writes aside) and ends the
// process at once at step k, with no unwinding and no cleanup, as a kill would.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "compiler/output_file.h"

namespace quorvel::test {

inline constexpr int kKilledExit = 77;

// True when the child reached step k and was ended there; false when the generation had
// fewer steps (it then ran to its end).
inline bool killedAtStep(int k, const std::function<void()>& generate) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int steps = 0;
        compiler::setFaultHook([&steps, k](compiler::FileOp op, const std::filesystem::path& path) {
            const std::string name = path.filename().string();
            if (op == compiler::FileOp::Write && (name == "syk.log" || name == "rimo.log")) return 0;
            if (++steps == k) ::_exit(kKilledExit);
            return 0;
        });
        generate();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == kKilledExit;
}

}  // namespace quorvel::test
