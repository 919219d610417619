// The dialogs behind game control's hooks.
#include "game/ui/dialog_hooks.h"

#include <QLabel>
#include <QPushButton>
#include <functional>
#include <memory>

#include "game/ui/deal_dialog.h"
#include "game/ui/play_dialogs.h"
#include "game/ui/restricted_deal_dialogs.h"
#include "state/qvglob.h"
#include "state/table_hooks.h"

namespace quorvel::game {

namespace {

// This is the parent of every dialog below and is set by InstallDialogHooks. While it is null, the
// dialogs are top-level windows.
QWidget* owner = nullptr;
std::function<TDilgCnd1*()> restrictedDealDialog;
std::unique_ptr<TDilgDeal> progress;

// The answer comes from Glob.DialogResult. TDilgDcls sets it to 0 when built and to 1 only on Yes,
// so closing the window counts as No.
bool askClaimOrConcession(const std::array<std::string, 3>& lines) {
    TDilgDcls dialog(lines, owner);
    dialog.exec();
    return Glob.DialogResult == 1;
}

std::string chooseOpeningLead() {
    TDilgOpld dialog(owner);
    // The card is blanked before exec, so Cancel or closing the window returns "   ".
    Glob.CurrentCard = "   ";
    dialog.exec();
    return Glob.CurrentCard.str();
}

bool showRestrictedDealDialog() {
    // With no factory, or when the factory gives null, nothing is shown and the result is false.
    TDilgCnd1* dialog = restrictedDealDialog ? restrictedDealDialog() : nullptr;
    if (!dialog) return false;
    dialog->exec();
    return Glob.DialogResult == 1;
}

void openDealProgress() {
    // Assigning a new dialog destroys any earlier progress dialog. The new one is shown modelessly
    // and repainted at once.
    progress = std::make_unique<TDilgDeal>(owner);
    progress->LbTitle->setText("Dealing...");
    progress->LbSatisfy1->clear();
    progress->LbSatisfy2->clear();
    progress->OKbutton->hide();
    progress->show();
    progress->repaint();
}

void closeDealProgress() {
    progress.reset();
}

// This is a separate modal dialog with OK visible. It is destroyed when exec returns.
void showDealCompleted(const std::array<std::string, 2>& results) {
    TDilgDeal dialog(owner);
    dialog.LbTitle->setText("Completed");
    dialog.LbSatisfy1->setText(QString::fromStdString(results[0]));
    dialog.LbSatisfy2->setText(QString::fromStdString(results[1]));
    dialog.OKbutton->show();
    dialog.exec();
}

}  // namespace

void InstallDialogHooks(QWidget* mainWindow, std::function<TDilgCnd1*()> restrictedDeal) {
    owner = mainWindow;
    restrictedDealDialog = std::move(restrictedDeal);
    Hooks.askClaimOrConcession = askClaimOrConcession;
    Hooks.chooseOpeningLead = chooseOpeningLead;
    Hooks.showRestrictedDealDialog = showRestrictedDealDialog;
    Hooks.openDealProgress = openDealProgress;
    Hooks.closeDealProgress = closeDealProgress;
    Hooks.showDealCompleted = showDealCompleted;
}

}  // namespace quorvel::game
