/*
 * Provides two top-level viewer windows for a bidding system: the convention card (TFormConv) and
 * the summary (TFormSumm). Both take a ViewerContext from a callback on construction and again on
 * every show, so pair words, system codes and titles follow the current settings. The card builds
 * its two pages once from conventionCardLines, naming each value label after its field, and later
 * fills them by finding those names; Left and Right swap which of two scroll areas is visible. The
 * summary keeps one chapter list per side, loads the chosen chapter into a read-only memo and can
 * print the whole summary. Both print through a chooser that setViewerPrinterChooser can replace,
 * with QPrintDialog as the default.
 */
#include "options/ui/system_viewers.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "platform/ui/font_mapping.h"
#include "platform/ui/message_box.h"
#include "platform/ui/text_fit.h"
#include "platform/ui/window_placement.h"
#include "options/summary_files.h"

namespace quorvel::options {

namespace {

PrinterChooser& printerChooser() {
    // A function-local static, so the chooser exists before first use and starts empty.
    static PrinterChooser chooser;
    return chooser;
}

bool choosePrinter(QPrinter& printer, QWidget* parent) {
    // An installed chooser decides alone; otherwise the standard print dialog runs modally, and
    // only Accepted counts as a choice.
    if (printerChooser()) return printerChooser()(printer, parent);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

void reportMissing(const ViewerContext& c, const std::string& message, QWidget* parent) {
    // Plays the context's error sound when it has one, then shows an error box with the message.
    if (c.errorSound) c.errorSound();
    platform::showMessageBox(platform::BoxKind::Error, q(message), parent);
}

QString withPairWords(QString caption, const ViewerContext& c) {
    // Replaces every NS and EW in the caption with the context's two pair words.
    caption.replace("NS", q(c.pairWords[0]));
    caption.replace("EW", q(c.pairWords[1]));
    return caption;
}

QPushButton* toolButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& hint, bool checkable) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setCheckable(checkable);
    button->setFixedHeight(27);
    return button;
}

QSize desktopSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Falls back to 1280 by 1024 when there is no primary screen.
    return screen ? screen->availableGeometry().size() : QSize(1280, 1024);
}

// Box colours of the card: red and blue lines, black for all others.
QColor boxColour(int line) {
    static const int red[] = {31, 37, 41, 55, 58, 59, 60, 71, 74, 78, 80, 99, 101, 121, 122, 123, 124,
                              165, 168, 207, 208};
    static const int blue[] = {23, 24, 25, 39, 40, 62, 63};
    for (int l : red) {
        if (l == line) return Qt::red;
    }
    for (int l : blue) {
        if (l == line) return Qt::blue;
    }
    return Qt::black;
}

// The ballot box with an X and the empty ballot box; every check box on the card is a label whose
// text starts with one of these.
const QString kTicked = QString(QChar(0x2612));
const QString kClear = QString(QChar(0x2610));

}  // namespace

void setViewerPrinterChooser(PrinterChooser chooser) {
    printerChooser() = std::move(chooser);
}

// ---- Convention card ----

TFormConv::TFormConv(QWidget* parent, std::function<ViewerContext()> context)
    : QWidget(parent, Qt::Window), m_contextOf(std::move(context)) {
    setObjectName("TFormConv");
    // Read here for the screen class that sizes the window; showEvent reads it again.
    m_context = m_contextOf();
    auto* title = new QLabel(tr("Convention Card"), this);
    title->setObjectName("Label1");
    NsBtn = toolButton(this, "NsBtn", "&NS", "NS Convention Card", true);
    EwBtn = toolButton(this, "EwBtn", "&EW", "EW Convention Card", true);
    LeftBtn = toolButton(this, "LeftBtn", "&<", "Left Page", true);
    RightBtn = toolButton(this, "RightBtn", "&>", "Right Page", true);
    BitBtn1 = toolButton(this, "BitBtn1", tr("Print"), "Print", false);
    CloseBtn = toolButton(this, "CloseBtn", tr("&Close"), "", false);
    CloseBtn->setShortcut(Qt::Key_Escape);
    auto* header = new QHBoxLayout;
    header->addWidget(title);
    header->addStretch();
    for (QPushButton* b : {NsBtn, EwBtn, LeftBtn, RightBtn, BitBtn1, CloseBtn}) header->addWidget(b);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox2 = new QScrollArea(this);
    ScrollBox2->setObjectName("ScrollBox2");
    ScrollBox1->setWidget(buildPage(6, kFirstLeftPageLine - 1, false));
    ScrollBox2->setWidget(buildPage(kFirstLeftPageLine, 217, true));
    for (QScrollArea* box : {ScrollBox1, ScrollBox2}) {
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setWidgetResizable(true);
        box->setStyleSheet("QScrollArea { background: white; }");
        box->widget()->setStyleSheet("background: white;");
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(ScrollBox1);
    layout->addWidget(ScrollBox2);
    // Only one page is visible at a time: the Right button shows ScrollBox1 and Left shows
    // ScrollBox2.
    ScrollBox2->hide();
    connect(NsBtn, &QPushButton::clicked, this, &TFormConv::NsBtnClick);
    connect(EwBtn, &QPushButton::clicked, this, &TFormConv::EwBtnClick);
    connect(LeftBtn, &QPushButton::clicked, this, &TFormConv::LeftBtnClick);
    connect(RightBtn, &QPushButton::clicked, this, &TFormConv::RightBtnClick);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Closing only hides the window, so it and its labels survive to the next show.
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::hide);
    const QSize desktop = desktopSize();
    // Height by screen class: the desktop height less 40 for class 2 and up, 570 for class 1 and
    // 450 for class 0, never above 1022. Example: a 1920 by 1080 desktop at class 2 gives 650 by
    // 1022, since 1040 is capped.
    const int height = m_context.screenClass >= 2 ? desktop.height() - 40
                       : m_context.screenClass == 1 ? 570
                                                    : 450;
    resize(desktop.width() > 652 ? 650 : 638, std::min(height, 1022));
    platform::placeWhenShown(this, parent, platform::Placement::Beside);
}

QWidget* TFormConv::buildPage(int firstLine, int lastLine, bool signalArea) {
    auto* page = new QWidget;
    page->setObjectName(signalArea ? "LeftPage" : "RightPage");
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(1);
    grid->setColumnStretch(1, 1);
    int row = 0;
    const QFont italic = [] {
        QFont f;
        f.setItalic(true);
        return f;
    }();
    for (const CardLine& line : conventionCardLines()) {
        // Only lines in the requested range are added, and Skip lines never are.
        if (line.line < firstLine || line.line > lastLine || line.kind == FieldKind::Skip) continue;
        auto* caption = new QLabel(line.caption, page);
        if (line.kind == FieldKind::Heading) {
            QFont bold = caption->font();
            bold.setBold(true);
            caption->setFont(bold);
            const QString text = line.caption;
            // Two headings, matched by their exact caption, are shown in red.
            if (text == "OTHER CONVENTIONAL CALLS:" || text == "TRANSFER (1NT)") {
                caption->setStyleSheet("color: red");
            }
            grid->addWidget(caption, row++, 0, 1, 2);
            continue;
        }
        auto* field = new QLabel(page);
        if (line.kind == FieldKind::Text) {
            // Value labels are named LB or CK plus the field number; LoadConventionCard finds them
            // by these names anywhere in the window, so a field number has to be unique across
            // both pages.
            field->setObjectName(QString("LB%1").arg(line.field));
            field->setFont(italic);
            field->setWordWrap(false);
        } else {
            field->setObjectName(QString("CK%1").arg(line.field));
            // Boxes start empty and take their colour from the card line number.
            field->setText(kClear);
            QPalette palette = field->palette();
            palette.setColor(QPalette::WindowText, boxColour(line.line));
            field->setPalette(palette);
        }
        grid->addWidget(caption, row, 0);
        grid->addWidget(field, row++, 1);
    }
    // The lead and signal area goes under the last card line, spanning both columns.
    if (signalArea) grid->addWidget(buildSignalArea(page), row++, 0, 1, 2);
    // A stretch row below the content keeps the lines packed at the top.
    grid->setRowStretch(row, 1);
    return page;
}

QWidget* TFormConv::buildSignalArea(QWidget* page) {
    auto* area = new QWidget(page);
    auto* grid = new QGridLayout(area);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    QFont bold;
    bold.setBold(true);
    auto heading = [&](const QString& text, int row, int column) {
        auto* label = new QLabel(text, area);
        label->setFont(bold);
        grid->addWidget(label, row, column, 1, 6);
    };
    // A combination: each card a label; a name makes it a card whose emphasis changes, a
    // leading "*" a fixed card led in bold.
    auto combination = [&](int row, int column, std::initializer_list<std::pair<const char*, const char*>> cards) {
        int c = column;
        for (const auto& [text, name] : cards) {
            auto* label = new QLabel(text, area);
            if (*name == '*') {
                label->setFont(bold);
            } else if (*name) {
                label->setObjectName(name);
            }
            grid->addWidget(label, row, c++);
        }
    };
    // Suit leads use columns 0 upward and notrump leads columns 7 upward, with each heading
    // spanning six columns.
    heading("LEADS", 0, 0);
    heading("vs SUITS:", 1, 0);
    heading("vs NT:", 1, 7);
    int row = 2;
    // Both columns start at row 2; the 13 suit combinations fill rows 2 to 14.
    combination(row++, 0, {{"x", "*"}, {"x", ""}});
    combination(row++, 0, {{"A", "Card01"}, {"K", "Card02"}, {"x", ""}});
    combination(row++, 0, {{"K", "*"}, {"Q", ""}, {"x", ""}});
    combination(row++, 0, {{"K", "*"}, {"Q", ""}, {"10", ""}, {"9", ""}});
    combination(row++, 0, {{"Q", "*"}, {"J", ""}, {"x", ""}});
    combination(row++, 0, {{"J", "*"}, {"10", ""}, {"x", ""}});
    combination(row++, 0, {{"10", "*"}, {"9", ""}, {"x", ""}});
    combination(row++, 0, {{"K", ""}, {"J", "Skjt1"}, {"10", "Skjt2"}, {"x", ""}});
    combination(row++, 0, {{"K", ""}, {"10", "Skt91"}, {"9", "Skt92"}, {"x", ""}});
    combination(row++, 0, {{"Q", ""}, {"10", "Sqt91"}, {"9", "Sqt92"}, {"x", ""}});
    combination(row++, 0, {{"x", "Sxxx1"}, {"x", "Sxxx2"}, {"x", "Sxxx3"}});
    combination(row++, 0, {{"x", "Sxxxx1"}, {"x", "Sxxxx2"}, {"x", "Sxxxx3"}, {"x", "Sxxxx4"}});
    combination(row++, 0, {{"x", "Sxxxxx1"}, {"x", "Sxxxxx2"}, {"x", "Sxxxxx3"}, {"x", "Sxxxxx4"},
                           {"x", "Sxxxxx5"}});
    // The 17 notrump combinations fill rows 2 to 18, leaving row at 19, so the boxes below start
    // under the longer column.
    row = 2;
    combination(row++, 7, {{"x", "*"}, {"x", ""}});
    combination(row++, 7, {{"A", "Card03"}, {"K", "Card04"}, {"J", ""}, {"x", ""}});
    combination(row++, 7, {{"A", ""}, {"Q", "*"}, {"J", ""}, {"x", ""}});
    combination(row++, 7, {{"A", ""}, {"J", "Najt1"}, {"10", "Najt2"}, {"x", ""}});
    combination(row++, 7, {{"A", ""}, {"10", "Nat91"}, {"9", "Nat92"}, {"x", ""}});
    combination(row++, 7, {{"K", "*"}, {"Q", ""}, {"J", ""}, {"x", ""}});
    combination(row++, 7, {{"K", "*"}, {"Q", ""}, {"10", ""}, {"9", ""}});
    combination(row++, 7, {{"K", ""}, {"J", "Nkjt1"}, {"10", "Nkjt2"}, {"x", ""}});
    combination(row++, 7, {{"K", ""}, {"10", "Nkt91"}, {"9", "Nkt92"}, {"x", ""}});
    combination(row++, 7, {{"Q", "*"}, {"J", ""}, {"10", ""}, {"x", ""}});
    combination(row++, 7, {{"Q", ""}, {"10", "Nqt91"}, {"9", "Nqt92"}, {"x", ""}});
    combination(row++, 7, {{"J", "*"}, {"10", ""}, {"9", ""}, {"x", ""}});
    combination(row++, 7, {{"10", "*"}, {"9", ""}, {"8", ""}, {"x", ""}});
    combination(row++, 7, {{"10", ""}, {"9", ""}, {"x", "Card09"}, {"x", "Card10"}});
    combination(row++, 7, {{"x", "Nxxx1"}, {"x", "Nxxx2"}, {"x", "Nxxx3"}});
    combination(row++, 7, {{"x", "Nxxxx1"}, {"x", "Nxxxx2"}, {"x", "Nxxxx3"}, {"x", "Nxxxx4"}});
    combination(row++, 7, {{"x", "Nxxxxx1"}, {"x", "Nxxxxx2"}, {"x", "Nxxxxx3"}, {"x", "Nxxxxx4"},
                           {"x", "Nxxxxx5"}});
    // The boxes, green as the signal options that fill them.
    auto box = [&](int number, const QString& caption, int r, int column) {
        auto* label = new QLabel(kClear + " " + caption, area);
        // Names run OP01 to OP11 with two digits; each of the eleven numbers is created once, and
        // ShowSignalBoxes looks them up with the same format.
        label->setObjectName(QString("OP%1").arg(number, 2, 10, QChar('0')));
        label->setStyleSheet("color: green");
        grid->addWidget(label, r, column, 1, 6);
    };
    // Each row pairs a box in column 0 with one in column 7.
    box(1, "4th Best", row, 0);
    box(3, "4th Best", row++, 7);
    box(2, "3rd & Lowest", row, 0);
    box(4, "3rd & Lowest", row++, 7);
    box(10, "Parity", row, 0);
    box(11, "Parity", row++, 7);
    heading("Signals to partner's leads:   Attitude", row++, 0);
    box(6, "Standard (High encourages)", row, 0);
    box(7, "Upside-Down", row++, 7);
    heading("First discard:   Attitude", row++, 0);
    heading("Signals to declarer's leads:", row++, 0);
    box(5, "Count", row, 0);
    box(8, "Standard (High shows even)", row++, 7);
    box(9, "Upside-Down", row++, 7);
    auto* note = new QLabel(
        tr("To specify optional signals, choose the Options | Signals command of Quorvel."), area);
    // The note spans both halves of the area, all fourteen columns.
    grid->addWidget(note, row, 0, 1, 14);
    return area;
}

QLabel* TFormConv::field(const QString& name) const {
    // Searches all descendants by object name and returns nullptr when none matches; every caller
    // skips a missing label.
    return findChild<QLabel*>(name);
}

void TFormConv::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The context is refreshed on every show, and then the NS side and the right page are always
    // shown, so the side and page last chosen are not kept between shows.
    m_context = m_contextOf();
    NsBtn->setText(withPairWords("&NS", m_context));
    EwBtn->setText(withPairWords("&EW", m_context));
    showSide(0);
    RightBtnClick();
}

void TFormConv::showSide(int side) {
    m_side = side;
    (side == 0 ? NsBtn : EwBtn)->setChecked(true);
    (side == 0 ? EwBtn : NsBtn)->setChecked(false);
    setWindowTitle(q(m_context.codes[side] + " - " + m_context.titles[side]));
    // The card is loaded before the signal boxes; both fill labels built in buildPage.
    LoadConventionCard(m_context.codes[side]);
    ShowSignalBoxes(side);
}

void TFormConv::NsBtnClick() {
    showSide(0);
}

void TFormConv::EwBtnClick() {
    showSide(1);
}

void TFormConv::LeftBtnClick() {
    LeftBtn->setChecked(true);
    RightBtn->setChecked(false);
    ScrollBox2->show();
    ScrollBox1->hide();
}

void TFormConv::RightBtnClick() {
    RightBtn->setChecked(true);
    LeftBtn->setChecked(false);
    ScrollBox1->show();
    ScrollBox2->hide();
}

void TFormConv::keyPressEvent(QKeyEvent* event) {
    QScrollArea* page = ScrollBox1->isVisible() ? ScrollBox1 : ScrollBox2;
    QScrollBar* bar = page->verticalScrollBar();
    // Page keys move the visible page by 80 pixels, and the scroll bar keeps the value inside its
    // range; other keys go to QWidget.
    if (event->key() == Qt::Key_PageUp) {
        bar->setValue(bar->value() - 80);
    } else if (event->key() == Qt::Key_PageDown) {
        bar->setValue(bar->value() + 80);
    } else {
        QWidget::keyPressEvent(event);
    }
}

void TFormConv::LoadConventionCard(const std::string& code) {
    const Result<CardFields> card = LoadConventionCardFields(m_context.bidsys, code);
    // On failure the error is reported and the labels keep their previous texts.
    if (!card) {
        reportMissing(m_context, card.error().message, this);
        return;
    }
    for (const CardLine& line : conventionCardLines()) {
        // Text fields take the card's text at the field number; box fields show the ticked or
        // clear mark from the card's box flag.
        if (line.kind == FieldKind::Text) {
            if (QLabel* label = field(QString("LB%1").arg(line.field)))
                label->setText(q(card.value().text[static_cast<std::size_t>(line.field)]));
        } else if (line.kind == FieldKind::Box) {
            if (QLabel* label = field(QString("CK%1").arg(line.field)))
                label->setText(card.value().box[static_cast<std::size_t>(line.field)] ? kTicked : kClear);
        }
    }
}

void TFormConv::ShowSignalBoxes(int side) {
    const game::LeadAndCountSignals* signals_ =
        m_context.signalOptions ? m_context.signalOptions(side) : nullptr;
    // Without a signal callback, or with a null result, the boxes and card emphasis keep what they
    // showed before.
    if (!signals_) return;
    const SignalMarks marks = signalMarks(*signals_);
    // marks.op is read at indices 1 to 11, matching the box numbers. Only the first character of
    // each label is replaced, so the caption stays.
    for (int n = 1; n <= 11; ++n) {
        QLabel* box = field(QString("OP%1").arg(n, 2, 10, QChar('0')));
        if (!box) continue;
        QString text = box->text();
        text.replace(0, 1, marks.op[static_cast<std::size_t>(n)] ? kTicked : kClear);
        box->setText(text);
    }
    for (const auto& group : leadCardGroups()) {
        for (const std::string& name : group) {
            QLabel* card = field(q(name));
            if (!card) continue;
            // A card named in pickedCards turns bold green; every other named card is reset to
            // black normal weight, which clears marks left from the other side.
            const bool picked = std::find(marks.pickedCards.begin(), marks.pickedCards.end(),
                                          name) != marks.pickedCards.end();
            card->setStyleSheet(picked ? "color: rgb(0, 128, 0); font-weight: bold;"
                                       : "color: black; font-weight: normal;");
        }
    }
}

bool TFormConv::BitBtn1Click() {
    QPrinter printer(QPrinter::HighResolution);
    // Returns false without printing when no printer is chosen or painting cannot start.
    if (!choosePrinter(printer, this)) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QPainter painter;
    if (!painter.begin(&printer)) {
        QApplication::restoreOverrideCursor();
        return false;
    }
    // Each page goes out in 456-pixel windows 452 pixels apart, two to a sheet, as many as
    // the page is tall: the laid-out page may be taller than the card's design.
    constexpr int kStep = 452, kWindow = 456;
    bool firstSheet = true;
    for (QScrollArea* box : {ScrollBox1, ScrollBox2}) {
        QWidget* page = box->widget();
        // Each page is laid out at the viewport's width and its preferred height before grabbing,
        // so the window count below covers the whole content.
        page->resize(box->viewport()->width(), page->sizeHint().height());
        // At least two windows; otherwise one window for the first 456 pixels plus one per further
        // 452 pixels, rounded up. Example: a 1000-pixel page gives (544 + 451) / 452 = 2, plus 1,
        // so three windows over two sheets; a 400-pixel page gives two windows on one sheet.
        // Consecutive windows overlap by 4 pixels.
        const int windows = std::max(2, (std::max(page->height() - kWindow, 0) + kStep - 1) / kStep + 1);
        for (int w = 0; w < windows; ++w) {
            // Even windows start a sheet, except the very first, which uses the page the printer
            // already opened. The second scroll page starts on a fresh sheet because its window
            // count restarts at 0.
            if (w % 2 == 0) {
                if (!firstSheet) printer.newPage();
                firstSheet = false;
            }
            const QPixmap image = page->grab(QRect(0, w * kStep, page->width(), kWindow));
            painter.drawPixmap(printedHalf(printer.width(), w % 2), image);
        }
    }
    painter.end();
    QApplication::restoreOverrideCursor();
    // Ends on the right page, as showEvent does.
    RightBtnClick();
    return true;
}

QRect TFormConv::printedHalf(int pageWidth, int half) {
    // a is the integer scale from the 698-unit design width to the printer. The half is 618 by 456
    // design units at x 80, with y 50 for the top half and 504 for the bottom. Example: a
    // 4960-pixel page gives a = 7 and a top rectangle at (560, 350), 4326 by 3192; drawPixmap
    // scales the grabbed strip into it.
    const int a = pageWidth / 698;
    return QRect(80 * a, (half == 0 ? 50 : 504) * a, 618 * a, 456 * a);
}

// ---- Summary ----

TFormSumm::TFormSumm(QWidget* parent, std::function<ViewerContext()> context)
    : QWidget(parent, Qt::Window), m_contextOf(std::move(context)) {
    setObjectName("TFormSumm");
    // Read now for the screen class and the fixed font; showEvent refreshes it.
    m_context = m_contextOf();
    auto* title = new QLabel(tr("Summary"), this);
    title->setObjectName("Label1");
    NsBtn = toolButton(this, "NsBtn", "&NS", "NS Summary", true);
    EwBtn = toolButton(this, "EwBtn", "&EW", "EW Summary", true);
    SmallBtn = toolButton(this, "SmallBtn", "&S", "Small Font", true);
    MediumBtn = toolButton(this, "MediumBtn", "&M", "Medium Font", true);
    LargeBtn = toolButton(this, "LargeBtn", "&L", "Large Font", true);
    BitBtn1 = toolButton(this, "BitBtn1", tr("Print"), "Print", false);
    BitBtn3 = toolButton(this, "BitBtn3", tr("&Close"), "", false);
    auto* header = new QHBoxLayout;
    header->addWidget(title);
    header->addStretch();
    for (QPushButton* b : {NsBtn, EwBtn, SmallBtn, MediumBtn, LargeBtn, BitBtn1, BitBtn3}) {
        header->addWidget(b);
    }
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName("ComboBox2");
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(ComboBox1);
    layout->addWidget(ComboBox2);
    layout->addWidget(Memo1);
    // ComboBox1 holds side 0's chapters and ComboBox2 side 1's; showSide keeps only the current
    // side's list visible.
    ComboBox2->hide();
    connect(NsBtn, &QPushButton::clicked, this, &TFormSumm::NsBtnClick);
    connect(EwBtn, &QPushButton::clicked, this, &TFormSumm::EwBtnClick);
    connect(SmallBtn, &QPushButton::clicked, this, [this] { setFontSize(0); });
    connect(MediumBtn, &QPushButton::clicked, this, [this] { setFontSize(1); });
    connect(LargeBtn, &QPushButton::clicked, this, [this] { setFontSize(2); });
    // Print uses the side currently shown, through m_side.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        PrintSummary(m_context.codes[m_side], m_context.titles[m_side]);
    });
    connect(BitBtn3, &QPushButton::clicked, this, &QWidget::hide);
    for (int side = 0; side < 2; ++side) {
        QComboBox* list = side == 0 ? ComboBox1 : ComboBox2;
        // Each list is tied to its own side's code, so choosing an entry loads that side's chapter
        // whatever m_side holds.
        connect(list, &QComboBox::activated, this, [this, side](int index) {
            LoadSummaryPage(index, m_context.codes[side]);
        });
    }
    // Screen class 0 starts small, at 636 by 400. Other classes start 710 wide and 500 or 630
    // tall, with medium text.
    if (m_context.screenClass == 0) {
        resize(636, 400);
        setFontSize(0);
    } else {
        resize(710, m_context.screenClass == 1 ? 500 : 630);
        setFontSize(1);
    }
    platform::placeWhenShown(this, parent, platform::Placement::Beside);
}

void TFormSumm::setFontSize(int size) {
    // size 0 to 2 picks the heights for small, medium and large; the lists use the bold fixed font
    // and the memo the regular one. Example: medium gives 17 for the lists and 16 for the memo.
    static const int listHeights[] = {14, 17, 18};
    static const int textHeights[] = {14, 16, 18};
    const QString family = q(m_context.fixedFont);
    for (QComboBox* list : {ComboBox1, ComboBox2}) {
        QFont font = platform::makeFont(m_context.fixedFont, listHeights[size], true);
        list->setFont(font);
        list->setFixedHeight(27);
    }
    Memo1->setFont(platform::makeFont(m_context.fixedFont, textHeights[size], false));
    SmallBtn->setChecked(size == 0);
    MediumBtn->setChecked(size == 1);
    LargeBtn->setChecked(size == 2);
    // The width is fitted again because line widths change with the font.
    fitWidth();
}

void TFormSumm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
}

bool TFormSumm::fillList(QComboBox* list, int side) {
    // Cleared first, so after a failed read the list stays empty.
    list->clear();
    const Result<std::vector<std::string>> index = ReadSummaryIndex(m_context.bidsys, m_context.codes[side]);
    if (!index) {
        reportMissing(m_context, index.error().message, this);
        return false;
    }
    int k = 0;
    // Entries are numbered from 1 through summaryEntry, matching the chapter numbers
    // ReadSummaryChapter takes.
    for (const std::string& title : index.value()) list->addItem(q(summaryEntry(++k, title)));
    // Selects the first chapter, or no item when the index is empty.
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
    return true;
}

void TFormSumm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_context = m_contextOf();
    NsBtn->setText(withPairWords("&NS", m_context));
    EwBtn->setText(withPairWords("&EW", m_context));
    // Both lists are refilled on every show. When the first fails, the second is not read, and
    // after any failure the memo keeps its old text.
    if (!fillList(ComboBox1, 0) || !fillList(ComboBox2, 1)) return;
    showSide(0);
}

void TFormSumm::showSide(int side) {
    m_side = side;
    NsBtn->setChecked(side == 0);
    EwBtn->setChecked(side == 1);
    QComboBox* list = side == 0 ? ComboBox1 : ComboBox2;
    (side == 0 ? ComboBox2 : ComboBox1)->hide();
    list->show();
    setWindowTitle(q(m_context.codes[side] + " - " + m_context.titles[side]));
    LoadSummaryPage(std::max(list->currentIndex(), -1), m_context.codes[side]);
}

void TFormSumm::NsBtnClick() {
    showSide(0);
}

void TFormSumm::EwBtnClick() {
    showSide(1);
}

void TFormSumm::LoadSummaryPage(int index, const std::string& code) {
    // A chapter chosen from an empty list is number 0, whose file does not exist.
    const Result<std::vector<std::string>> chapter = ReadSummaryChapter(m_context.bidsys, code, index + 1);
    // On a failed read the error is shown and the memo keeps the previous chapter.
    if (!chapter) {
        reportMissing(m_context, chapter.error().message, this);
        return;
    }
    QStringList lines;
    for (const std::string& line : chapter.value()) lines << q(line);
    Memo1->setPlainText(lines.join('\n'));
    // The cursor returns to the start so that the chapter shows from its top.
    Memo1->moveCursor(QTextCursor::Start);
    fitWidth();
}

// As wide as the chapter's longest line in the chosen font, as far as the screen allows.
void TFormSumm::fitWidth() {
    // Activating the layout first gives the memo its current geometry before measuring; the width
    // limit is 636 for screen class 0 and 710 otherwise.
    if (layout()) layout()->activate();
    platform::fitWindowToText(this, Memo1, m_context.screenClass == 0 ? 636 : 710);
}

bool TFormSumm::PrintSummary(const std::string& code, const std::string& title) {
    QPrinter printer(QPrinter::HighResolution);
    // The printer is chosen before the index is read, so cancelling reads no files.
    if (!choosePrinter(printer, this)) return false;
    printer.setDocName(q(m_context.productName + "  Summary"));
    const Result<std::vector<std::string>> index = ReadSummaryIndex(m_context.bidsys, code);
    if (!index) {
        reportMissing(m_context, index.error().message, this);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QPainter painter;
    if (!painter.begin(&printer)) {
        QApplication::restoreOverrideCursor();
        return false;
    }
    const QRect page = painter.viewport();
    const QFont fixed = [&] {
        QFont f(platform::availableFontFamily(q(m_context.fixedFont)));
        f.setStyleHint(QFont::Monospace);
        f.setPointSize(10);
        return f;
    }();
    int y = 0;
    const QString indent(9, ' ');
    // Each line sets its font first and uses that font's line spacing; when the next line would
    // pass the bottom of the viewport, a new sheet starts with y back at the top.
    auto print = [&](const QString& text, const QFont& font) {
        painter.setFont(font);
        const int step = painter.fontMetrics().lineSpacing();
        if (y + step > page.height()) {
            printer.newPage();
            y = 0;
        }
        painter.drawText(0, y + painter.fontMetrics().ascent(), text);
        y += step;
    };
    QFont heading("Times New Roman", 15, QFont::Bold);
    QFont codeFont = fixed;
    codeFont.setPointSize(11);
    QFont rule = fixed;
    rule.setStrikeOut(true);
    // The title block: a blank line, then Summary in 15-point Times New Roman bold, the code in 11
    // points, the title, and 80 struck-out spaces as a rule.
    print(indent, fixed);
    print(indent + "Summary", heading);
    print(indent + q("- " + code + " -"), codeFont);
    print(indent + q(title), fixed);
    print(indent + QString(80, ' '), rule);
    int k = 0;
    bool complete = true;
    // Chapters are numbered from 1 in index order; each is preceded by a blank line and its
    // numbered title, with a further blank line when the context asks for one.
    for (const std::string& chapterTitle : index.value()) {
        ++k;
        print(indent, fixed);
        print(indent + q(summaryEntry(k, chapterTitle)), fixed);
        if (m_context.blankLineAfterHeading) print(indent, fixed);
        const Result<std::vector<std::string>> chapter = ReadSummaryChapter(m_context.bidsys, code, k);
        // A chapter that fails to read ends the job: painting ends, the cursor is restored, the
        // error is shown and false is returned.
        if (!chapter) {
            painter.end();
            QApplication::restoreOverrideCursor();
            reportMissing(m_context, chapter.error().message, this);
            return false;
        }
        for (const std::string& line : chapter.value()) print(indent + q(line), fixed);
    }
    painter.end();
    QApplication::restoreOverrideCursor();
    return complete;
}

}  // namespace quorvel::options
