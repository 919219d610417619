// Fills the table hooks of game control's own dialogs: the claim question, the opening
// lead, the Restricted Deal dialog and the deal progress.
#pragma once

#include <functional>

class QWidget;

namespace quorvel::game {

class TDilgCnd1;

// `restrictedDeal` gives the Restricted Deal dialog each time it is to be shown: the same one
// every time, since it keeps the restrictions typed into it.
void InstallDialogHooks(QWidget* mainWindow, std::function<TDilgCnd1*()> restrictedDeal);

}  // namespace quorvel::game
