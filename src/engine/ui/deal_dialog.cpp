/*
 * Shows a dialog listing which deal restrictions are satisfied and keeps it current while the
 * generator runs. The constructor builds the labels and OK button, then registers itself in a
 * file-level pointer and installs a progress hook. Each hook call re-reads RestrictionResultTexts
 * into the two fixed-width lines and repaints them. The destructor removes the hook only if this
 * dialog is still the registered one.
 */
#include "engine/ui/deal_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/restricted_deals.h"

namespace quorvel::engine {
namespace {

// The dialog that the generator's progress display repaints, while one is open.
TDilgDeal* progressDialog = nullptr;

void repaintProgressDialog() {
    // The hook does nothing once no dialog is registered.
    if (progressDialog != nullptr) progressDialog->showRestrictionResults();
}

}  // namespace

TDilgDeal::TDilgDeal(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Restricted Deal");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    LbTitle = new QLabel(this);
    LbSatisfy1 = new QLabel(this);
    LbSatisfy2 = new QLabel(this);
    Label2 = new QLabel("O = The restrictions are satisfied,   X = Not satisfied", this);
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

    progressDialog = this;
    setRestrictionProgressHook(repaintProgressDialog);
}

TDilgDeal::~TDilgDeal() {
    // A newer dialog has already replaced both the pointer and the hook, so only the registered
    // dialog unhooks.
    if (progressDialog == this) {
        progressDialog = nullptr;
        setRestrictionProgressHook(nullptr);
    }
}

void TDilgDeal::setLegend(const QString& text, const QFont& font) {
    Label2->setText(text);
    Label2->setFont(font);
}

void TDilgDeal::showRestrictionResults() {
    const auto texts = RestrictionResultTexts();
    LbSatisfy1->setText(QString::fromStdString(texts[0]));
    LbSatisfy2->setText(QString::fromStdString(texts[1]));
    // repaint paints at once, so the labels change while the generator is still working, not at
    // the next event-loop pass.
    LbSatisfy1->repaint();
    LbSatisfy2->repaint();
}

void TDilgDeal::showEvent(QShowEvent* event) {
    if (parentWidget() != nullptr) {
        // Centres the dialog on its parent before it appears.
        move(parentWidget()->geometry().center() - rect().center());
    }
    QDialog::showEvent(event);
}

void TDilgDeal::OKbuttonClick() {
    close();
}

}  // namespace quorvel::engine
