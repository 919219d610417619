// Every file the compiler and the system writers produce goes through here: whole files
// written atomically under one canonical spelling (other spellings of the same name are
// removed), and the generation log. The fault hook lets tests fail any single operation,
// since a read-only folder does not stop a process running as root.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace quorvel::compiler {

namespace fs = std::filesystem;

enum class FileOp { Create, Write, Rename, Remove, MakeFolder };

// Returns the errno to fail `op` on `path` with, or 0 to let it run.
using FaultHook = std::function<int(FileOp op, const fs::path& path)>;
// Installs a hook (an empty one removes it); returns the previous hook.
FaultHook setFaultHook(FaultHook hook);
// The injected errno for this operation, 0 when none.
int injectedFault(FileOp op, const fs::path& path);

// "Disk is full." for a full disk, "File write error." for any other failed write.
std::string writeFailureText(int err);

// Where a whole-file write failed: opening the file, or writing and closing it.
struct WriteFailure {
    bool atOpen = false;
    int err = 0;
};

// The error a caller reports for a failed write of `name`.
Error writeError(const WriteFailure& failure, const std::string& name);

// Writes `bytes` as folder/name atomically (a temporary file of its own beside it, renamed
// over it).
// Files in `folder` whose names differ from `name` only in case are removed afterwards,
// so the folder keeps one spelling. Returns no value on success.
std::optional<WriteFailure> writeCanonicalFile(const fs::path& folder, const std::string& name,
                                               std::string_view bytes);

// Lines joined with CR LF after each.
std::string joinLines(const std::vector<std::string>& lines);

// A generation log (syk.log or rimo.log): a text file written line by line (CR LF). Everything
// written is also kept in memory for the caller. A write failure is remembered, not thrown.
class LogFile {
public:
    // Creates (or truncates) the file; the error holds the errno.
    static Result<LogFile> create(const fs::path& path);
    // Opens an existing log to add lines at its end; the error holds the errno.
    static Result<LogFile> append(const fs::path& path);
    // A log that only keeps its text, for callers that need no file.
    static LogFile inMemory();

    void line(std::string_view text);
    // Closes the file; fails when any line could not be written.
    Status close();

    const std::string& text() const { return m_text; }
    bool failed() const { return m_err != 0; }

private:
    static Result<LogFile> open(const fs::path& path, const char* mode, const char* what);

    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> m_file;
    fs::path m_path;
    std::string m_text;
    int m_err = 0;
};

}  // namespace quorvel::compiler
