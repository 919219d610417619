/*
 * Runs the "Restricted Deal" window, which shows the deal generator's per-board results in two
 * fixed-width label lines. Each new dialog registers itself as progressDialog and installs
 * repaintProgressDialog as the engine's progress hook. Whenever the engine calls that hook, the
 * labels are refilled from RestrictionResultTexts and painted at once. The destructor gives the
 * hook up only if this dialog still holds it. The legend and the centring are set on every show.
 */
#include "game/ui/deal_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/restricted_deals.h"
#include "state/messages.h"

namespace quorvel::game {

namespace {

// The dialog that the generator's progress display repaints, while one is open.
TDilgDeal* progressDialog = nullptr;

// This is the engine's progress hook. It does nothing when no dialog is registered.
void repaintProgressDialog() {
    if (progressDialog != nullptr) progressDialog->showRestrictionResults();
}

}  // namespace

TDilgDeal::TDilgDeal(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Restricted Deal");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    LbTitle = new QLabel(this);
    LbSatisfy1 = new QLabel(this);
    LbSatisfy2 = new QLabel(this);
    Label2 = new QLabel(this);
    OKbutton = new QPushButton("OK", this);
    OKbutton->setDefault(true);
    QFont fixed("monospace");
    fixed.setStyleHint(QFont::TypeWriter);
    LbSatisfy1->setFont(fixed);
    LbSatisfy2->setFont(fixed);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LbTitle);
    layout->addWidget(LbSatisfy1);
    layout->addWidget(LbSatisfy2);
    layout->addWidget(Label2);
    layout->addWidget(OKbutton, 0, Qt::AlignHCenter);
    connect(OKbutton, &QPushButton::clicked, this, &TDilgDeal::OKbuttonClick);

    // The newest dialog takes the hook over from any earlier one that is still open.
    progressDialog = this;
    engine::setRestrictionProgressHook(repaintProgressDialog);
}

TDilgDeal::~TDilgDeal() {
    // Only the dialog that still holds the hook clears it. Destroying an older dialog after a
    // newer one took over leaves the newer one's hook in place.
    if (progressDialog == this) {
        progressDialog = nullptr;
        engine::setRestrictionProgressHook(nullptr);
    }
}

void TDilgDeal::showRestrictionResults() {
    const auto texts = engine::RestrictionResultTexts();
    LbSatisfy1->setText(QString::fromStdString(texts[0]));
    LbSatisfy2->setText(QString::fromStdString(texts[1]));
    // repaint() paints synchronously, so the labels update while the generator is still running.
    LbSatisfy1->repaint();
    LbSatisfy2->repaint();
}

void TDilgDeal::showEvent(QShowEvent* event) {
    // Slot 3 is the fourth user-interface font. Its height is kept at least 1, since setPixelSize
    // needs a positive size.
    const state::FontSlot& slot = Texts.FontSlots[3];
    QFont legend(QString::fromStdString(slot.name));
    legend.setPixelSize(std::max(slot.height, 1));
    Label2->setFont(legend);
    Label2->setText(QString::fromStdString(Texts.MessageTexts[157]));
    // adjustSize runs first so that rect() gives the final size used for the centring.
    if (parentWidget() != nullptr) {
        adjustSize();
        move(parentWidget()->geometry().center() - rect().center());
    }
    QDialog::showEvent(event);
}

void TDilgDeal::OKbuttonClick() {
    close();
}

}  // namespace quorvel::game
