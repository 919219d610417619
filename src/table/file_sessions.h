// The sessions whose boards come from a file: a hand file played as Practice, a PBN file
// (played against its recorded results when it holds them), and a hand-record file
// reviewed, followed or played again as the open room of a team match. Each starter reads
// the file through its reader; a file the reader refuses has had its box shown and leaves
// a cleared table. The file dialogs and the session's own dialogs are the window's.
#pragma once

#include <string>

#include "state/qvglob.h"

namespace quorvel::table {

enum class RecordSessionKind { Review, Follow, Play };

// What leaves a board still being bid or played.
enum class LeavingFor { NewSession, AnotherBoard };

// Before a new session (or another board of this one) replaces a board still being bid or
// played: the warning "Current board is not finished." with the question whether to go on.
// True to go on (also when no board is under way).
bool ConfirmLeavingBoard(LeavingFor reason = LeavingFor::NewSession);

// The table after a reader's failure: no cards, no trick, no play panel, no contract.
void ClearTableAfterFailure();

// Practice > Load Hand from File.
bool LoadHandFileSession(const std::string& path);

// NewSession > Load PBN File, up to the PBN Information dialog, which `showInformation`
// shows when the file's results say so (it may erase the session's earlier progress).
// True when the session started.
bool LoadPbnSession(const std::string& path, void (*showInformation)());

// Review, Follow and Play Hand Records. For Play, `chooseScoring` sets the team scoring
// (TeamMethod) once the file proved sound.
bool LoadHandRecordSession(const std::string& path, RecordSessionKind kind,
                           void (*chooseScoring)() = nullptr);

// The guide of a hand-record file: its name without the extension + ".CHM" (a HelpFile), else
// + ".HTM" or else ".HTML" (a WebPage), else none: a guide_kind code.
struct GuideFiles {
    int kind = state::guide_kind::None;
    std::string helpFile;
    std::string pageFile;
};
GuideFiles FindGuideFiles(const std::string& recordFile);

}  // namespace quorvel::table
