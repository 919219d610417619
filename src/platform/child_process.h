// A program of the suite started as a separate process whose end the caller waits for:
// started with its arguments in a working folder, polled without blocking (which also
// collects it once it has ended), and its exit code read afterwards. The main program keeps
// one for the auto player of the closed room.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/result.h"

namespace quorvel::platform {

// The variable by which a program of the suite tells the programs it starts where its own
// window lies, so that theirs open beside it (see ui/window_placement.h).
inline constexpr const char* kParentFrameVariable = "QUORVEL_PARENT_FRAME";

// Its value for every program started from now on, here and by the Tools menu; empty: none.
void setParentFrameValue(std::string value);
const std::string& parentFrameValue();

// This process's environment with the parent-frame variable set to parentFrameValue() (or
// removed when that is empty), as "NAME=value" entries.
std::vector<std::string> startedProgramEnvironment();

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // A process still running when its keeper goes is left to run; the system collects it.
    ~ChildProcess() = default;

    // Starts `program` with `arguments` in `folder`, inheriting no open files beyond the
    // standard ones. An error names the program and the reason.
    Status start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                 const std::filesystem::path& folder);

    // True while the process started last has not ended (a zero-time wait).
    bool running();
    // Its exit code once it has ended (128 + the signal when a signal ended it); -1 before.
    int exitCode() const { return m_exitCode; }
    bool started() const { return m_pid > 0; }

private:
    pid_t m_pid = -1;
    bool m_ended = false;
    int m_exitCode = -1;
};

}  // namespace quorvel::platform
