// The main window's commands that read and write record files: the NewSession commands
// whose boards come from a file (Practice > Load Hand from File, Load PBN File, Review,
// Follow and Play Hand Records) and the Records menu's Save Hands, Save Hand Records,
// View Hand Records, Print Hands and Print Hand Records.
#pragma once

namespace quorvel::records {
class TFormHrec;
}

namespace quorvel::table {

class TFormMain;

void Loadhandfromfile1Click();
void LoadPBNFileCmdClick();
// Review Hand Records, or Follow Hand Records with `follow`.
void ReviewHandRecordsCmdClick(bool follow);
void PlayHandRecordsCmdClick();

void SaveHandsCmdClick();
void PrintHandsCmdClick();
void SaveHandRecordsCmdClick();
void ViewHandRecordsCmdClick();
void PrintHandRecordsCmdClick();

// Connects the menu items of `window`; `handRecords` is the Hand Records window.
void ConnectRecordCommands(TFormMain& window, records::TFormHrec* handRecords);

}  // namespace quorvel::table
