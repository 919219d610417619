// ProgramStart: the main program from nothing to a table that waits for the user. The
// splash form and its gauge, the configuration and languages (InitProgram), the bidding
// systems, the long-lived forms in their order, the main window's layout, the table hooks
// and input, the last step (FinishStartup), the Welcome dialog, and then the message loop.
#pragma once

#include <memory>
#include <string>

class QApplication;

namespace quorvel::records {
class TFormHrec;
}  // namespace quorvel::records

namespace quorvel::table {
class TDilgOInf;
class TFormMain;
class TFormWav;
}  // namespace quorvel::table

namespace quorvel::game {
class TDilgCnd1;
class TDilgCnd2;
}  // namespace quorvel::game

namespace quorvel::qv13 {

// The forms that live for the whole run.
struct ProgramWindows {
    std::unique_ptr<table::TFormMain> main;
    std::unique_ptr<table::TFormWav> wav;
    std::unique_ptr<game::TDilgCnd2> advancedOptions;
    std::unique_ptr<game::TDilgCnd1> restrictedDeal;
    std::unique_ptr<table::TDilgOInf> welcome;
    std::unique_ptr<records::TFormHrec> handRecords;
    ~ProgramWindows();
};
extern ProgramWindows Windows;

// The sequence up to the message loop, for the program at `programPath`. False when a
// start-up error stopped it (its box was shown and the loop will end with exit code 8).
bool RunStartupSequence(const std::string& programPath);

// The whole program: the sequence, then the message loop; the loop's exit code.
int ProgramStart(QApplication& app);

// The forms released (the end of the program; tests between runs).
void ReleaseProgramWindows();

}  // namespace quorvel::qv13
