/*
 * Passes a parent-frame value to every program this process starts, and starts those programs with
 * posix_spawn. setParentFrameValue stores the value, and startedProgramEnvironment builds the
 * child's environment from it. ChildProcess::start spawns with that environment, and running polls
 * the child with a non-blocking waitpid, recording its exit code once.
 */
#include "platform/child_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace quorvel::platform {

namespace {

// A function-local static, so it exists on first use and starts empty, which means no variable is
// passed on.
std::string& parentFrame() {
    static std::string value;
    return value;
}

}  // namespace

void setParentFrameValue(std::string value) {
    parentFrame() = std::move(value);
}

const std::string& parentFrameValue() {
    return parentFrame();
}

std::vector<std::string> startedProgramEnvironment() {
    // The prefix includes "=", so only that exact variable is dropped: an entry such as
    // QUORVEL_PARENT_FRAME_X=1 differs at the "=" and is copied as it is.
    const std::string prefix = std::string(kParentFrameVariable) + "=";
    std::vector<std::string> entries;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, prefix.c_str(), prefix.size()) != 0) entries.emplace_back(*entry);
    }
    if (!parentFrame().empty()) entries.push_back(prefix + parentFrame());
    return entries;
}

Status ChildProcess::start(const std::filesystem::path& program,
                           const std::vector<std::string>& arguments,
                           const std::filesystem::path& folder) {
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into `words` (the program path first), so `words` must stay alive until
    // posix_spawn has run.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The working folder of the child (glibc 2.29 and later).
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<std::string> environment = startedProgramEnvironment();
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int failed =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number rather than setting errno, so that number is the code
    // and the source of the reason text; the object's previous state is left as it was.
    if (failed != 0) {
        return Error{failed, program.string() + " could not be started: " + std::strerror(failed),
                     0};
    }
    m_pid = pid;
    m_ended = false;
    m_exitCode = -1;
    return success();
}

bool ChildProcess::running() {
    if (m_pid <= 0 || m_ended) return false;
    int status = 0;
    const pid_t done = waitpid(m_pid, &status, WNOHANG);
    if (done == 0) return true;
    // Any result but 0 ends the polling: either the child's own pid, or -1 when waitpid fails, in
    // which case the exit code stays -1.
    m_ended = true;
    if (done == m_pid) {
        // A signal ends it with 128 plus the signal's number: signal 9 gives 137.
        m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return false;
}

}  // namespace quorvel::platform
