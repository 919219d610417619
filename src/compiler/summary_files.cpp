/*
 * Assembles a system's summary chapters in memory from module files and writes each chapter once
 * its steps have run. run walks chapters 0 to kSummaryChapters, applies that chapter's steps in
 * list order, then calls finish, which writes the page only if a step created it. Chapter 0 goes
 * to the index file; every later chapter gets a page file and a log line. A step's failure only
 * reaches the result when it comes from the last step applied, while the first chapter-file write
 * failure always becomes the result and outranks it.
 */
#include "compiler/summary_files.h"

#include <cerrno>
#include <map>

#include "compiler/system_files.h"
#include "state/text_routines.h"

namespace quorvel::compiler {

namespace {

// A chapter file being assembled in memory, written once its last step ran.
struct PageFile {
    bool created = false;
    std::string text;
};

class SummaryWriter {
public:
    SummaryWriter(const std::filesystem::path& summaryFolder,
                  const std::filesystem::path& systemFolder, const std::string& code, LogFile& log)
        : m_summary(summaryFolder), m_system(systemFolder), m_code(code), m_log(log) {}

    // Chapter by chapter: its steps in order, then the file and its log line (a chapter
    // without a module still gets its line).
    void run(const std::vector<SummaryStep>& steps) {
        const SummaryStep* last = nullptr;
        for (int chapter = 0; chapter <= kSummaryChapters; ++chapter) {
            for (const SummaryStep& step : steps) {
                if (step.chapter != chapter) continue;
                // Cleared before every step, so a later step that succeeds wipes an earlier step's
                // failure.
                m_lastStepFailure = {};
                apply(step);
                last = &step;
            }
            finish(chapter);
        }
        // Takes the last step's failure, which is empty if that step succeeded, only when no file
        // write failed. last stays null when no step belongs to chapters 0 to kSummaryChapters.
        if (last && m_result.ioResult == 0) m_result = m_lastStepFailure;
    }
    SummaryResult result() const { return m_result; }

private:
    std::string target(int chapter) const {
        return chapter == 0 ? summaryIndexFileName(m_code) : summaryPageFileName(chapter, m_code);
    }
    // A step's failure is only logged; it counts when it is the last step's.
    void stepFailed(int err, const std::string& text) {
        m_log.line(text);
        m_lastStepFailure = {err, text};
    }
    // A chapter file that cannot be written always counts.
    void fileFailed(int err, const std::string& text) {
        m_log.line(text);
        // Only the first write failure is kept; later ones are logged only.
        if (m_result.ioResult == 0) m_result = {err, text};
    }

    void apply(const SummaryStep& step) {
        auto module = state::TextFileReader::open(m_summary / step.module);
        if (!module) {
            stepFailed(ENOENT, "File " + step.module + " not found.");
            return;
        }
        // operator[] inserts a page that is not yet created when the chapter has none.
        PageFile& page = m_pages[step.chapter];
        // An appending step needs an earlier non-appending step of the same chapter to have
        // created the page; otherwise it fails and leaves the page untouched.
        if (step.append && !page.created) {
            stepFailed(ENOENT, "File " + target(step.chapter) + " could not be opened.");
            return;
        }
        // A non-appending step throws away whatever earlier steps of this chapter built. Each
        // module line is added with a tab in front and CR LF after it.
        if (!step.append) page = PageFile{true, {}};
        while (!module.value().atEnd()) page.text += "\t" + module.value().readLine() + "\r\n";
    }

    void finish(int chapter) {
        const PageFile& page = m_pages[chapter];
        const std::string name = target(chapter);
        // A chapter whose page was never created writes no file but still gets its log line. A
        // failed write returns before that line, so it is never logged.
        if (page.created) {
            if (const auto failure = writeCanonicalFile(m_system, name, page.text)) {
                const Error e = writeError(*failure, name);
                fileFailed(e.code, e.message);
                return;
            }
        }
        if (chapter > 0) m_log.line(name + " has been created.");
    }

    std::filesystem::path m_summary;
    std::filesystem::path m_system;
    std::string m_code;
    LogFile& m_log;
    std::map<int, PageFile> m_pages;
    SummaryResult m_result;
    SummaryResult m_lastStepFailure;
};

}  // namespace

SummaryResult WriteSummaryFiles(const std::filesystem::path& summaryFolder,
                                const std::filesystem::path& systemFolder, const std::string& code,
                                const GeneratorSettings& g, const SystemOptions& o, LogFile& log) {
    SummaryWriter writer(summaryFolder, systemFolder, code, log);
    writer.run(SummarySteps(g, o));
    return writer.result();
}

}  // namespace quorvel::compiler
