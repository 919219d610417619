// Fills the table hooks of game control's own dialogs: the claim question, the opening
// lead, the Restricted Deal dialog and the deal progress.
#pragma once

class QWidget;

namespace quorvel::game {

class TDilgCnd1;

void InstallDialogHooks(QWidget* mainWindow, TDilgCnd1* restrictedDeal);

}  // namespace quorvel::game
