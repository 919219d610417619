// A generation caught in its commit by a program that starts meanwhile: another process
// holds the folder's generation lock, as Syk or Rimo does for the whole of a generation,
// and the system's files are half moved. The test lets the process end (as a kill would
// end it) when the program under test shows that it waits.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "compiler/staged_files.h"

namespace quorvel::test {

class GenerationLockHolder {
public:
    explicit GenerationLockHolder(const std::filesystem::path& folder) {
        int locked[2] = {-1, -1};
        int go[2] = {-1, -1};
        if (::pipe(locked) != 0 || ::pipe(go) != 0) return;
        m_pid = ::fork();
        if (m_pid == 0) {
            // Only what is safe in the child of a process with threads: open, flock, read,
            // write, _exit.
            ::close(locked[0]);
            ::close(go[1]);
            const auto lock = compiler::GenerationLock::take(folder);
            const char said = lock ? 'L' : 'F';
            (void)!::write(locked[1], &said, 1);
            char c = 0;
            (void)!::read(go[0], &c, 1);
            ::_exit(0);
        }
        ::close(locked[1]);
        ::close(go[0]);
        m_go = go[1];
        char said = 0;
        m_holding = ::read(locked[0], &said, 1) == 1 && said == 'L';
        ::close(locked[0]);
    }
    GenerationLockHolder(const GenerationLockHolder&) = delete;
    GenerationLockHolder& operator=(const GenerationLockHolder&) = delete;
    ~GenerationLockHolder() { release(); }

    bool holding() const { return m_holding; }
    bool released() const { return m_pid <= 0; }

    // The process ends; the lock is free when this returns.
    void release() {
        if (m_go >= 0) ::close(m_go);
        m_go = -1;
        if (m_pid > 0) {
            int status = 0;
            ::waitpid(m_pid, &status, 0);
        }
        m_pid = -1;
        m_holding = false;
    }

private:
    pid_t m_pid = -1;
    int m_go = -1;
    bool m_holding = false;
};

// System `code` of `bidsys` as a generation leaves it after the first half of its commit:
// the old files moved out to the backup, the new ones (the old ones again, but for the
// convention card's title line, which becomes `title`) waiting in the commit folder with
// the manifest that lists them. Read now, the system has no files at all.
inline void catchCommitMidWay(const std::filesystem::path& bidsys, const std::string& code,
                              const std::string& title) {
    namespace fs = std::filesystem;
    const fs::path commit = bidsys / (".syk-" + code + "-commit");
    const fs::path backup = bidsys / (".syk-" + code + "-old");
    fs::create_directories(commit);
    fs::create_directories(backup);
    std::string manifest;
    for (const auto& entry : fs::directory_iterator(bidsys)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || entry.path().extension() != "." + code) continue;
        manifest += name + "\r\n";
        fs::copy_file(entry.path(), commit / name);
        fs::rename(entry.path(), backup / name);
    }
    // Line 5 of the convention card holds the title from column 21.
    const fs::path card = commit / ("CONVEN." + code);
    std::ifstream in(card, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string lines = text.str();
    std::size_t at = 0;
    for (int line = 1; line < 5; ++line) at = lines.find("\r\n", at) + 2;
    const std::size_t end = lines.find("\r\n", at);
    lines.replace(at + 20, end - at - 20, title);
    std::ofstream(card, std::ios::binary | std::ios::trunc) << lines;
    std::ofstream(commit / ".manifest", std::ios::binary) << manifest;
}

}  // namespace quorvel::test
