/*
 * Defines the score sheets built on TScoreSheetForm: the first private sheet, the team sheets (two
 * private and one original), the three-team sheet, the traveling sheets (traveling and original
 * pairs) and the ranking sheet. Each pairs a fixed SheetFrame with its own caption labels and a
 * fill method. Each fill builds the sheet's data from the build functions, puts it into cells and
 * labels, refits and optionally shows. The Fill functions reach each sheet through the global
 * Sheets pointers, creating one only when asked to show it.
 */
#include "scoring/ui/sheet_forms.h"

#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>

#include "platform/ui/made_on_use.h"
#include "scoring/board_result_state.h"
#include "state/qvglob.h"

namespace quorvel::scoring {

ScoreSheetWindows Sheets;

namespace {

// The owner of the sheets, and each sheet made when it is first shown: a refill (show 0)
// reaches only sheets that exist, since it only refreshes what is on the screen.
QPointer<QWidget> sheetOwner;

// show 1 goes through madeOnUse with the recorded owner; any other value returns the current
// pointer, which is null before the first show or after the widget is gone, so the caller skips
// the fill.
template <class Sheet>
Sheet* sheetToFill(QPointer<Sheet>& sheet, int show) {
    return show == 1 ? platform::madeOnUse(sheet, sheetOwner.data()) : sheet.data();
}

// Column widths in pixels. The team lists repeat the private columns 3–8 as a second result block
// from column 9; the traveling list starts with that block at column 0.
const std::vector<int> kPrivateWidths = {49, 24, 1, 54, 14, 24, 24, 54, 1, 89};
const std::vector<int> kTeamWidths = {49, 24, 1, 54, 14, 24, 24, 54, 1, 54, 14, 24, 24, 54, 1, 59};
const std::vector<int> kThreeTeamWidths = {49, 24, 1, 54, 14, 24, 24, 54, 1,  54, 14, 24,
                                           24, 54, 1, 34, 1,  54, 14, 24, 24, 54, 1,  59};
const std::vector<int> kTravelingWidths = {54, 14, 24, 24, 54, 1, 64, 79};

// name, caption, widths, extra, rows, lines below, minimum grid height, placement for
// class 0 and classes 1-3, placed, refit on show, no first selection, first column.
const SheetFrame kP1{"TFormScP1", "Private Score", kPrivateWidths, 11, 32, 2,
                     50,          {55, 15},        {75, 80}};
// The pairs after the minimum grid height are the class 0 and class 1–3 offsets; the remaining
// fields keep the SheetFrame defaults.
const SheetFrame kP2{"TFormScP2", "Private Score A", kTeamWidths, 20, 32, 1,
                     70,          {35, 15},          {75, 80}};
// Unlike the first two sheets, this frame turns off the refit on show.
const SheetFrame kP3{"TFormScP3", "Private Score B", kTeamWidths, 20,   32,   1,
                     70,          {100, 35},         {145, 105},  true, false};
// Empty offsets and placed false: FormShow never moves this sheet, and it is not refitted on show.
const SheetFrame kP4{"TFormScP4", "Private Score", kThreeTeamWidths, 28, 32, 1, 70, {}, {}, false,
                     false};
// parkSelection false keeps the current cell, because the traveling fill sets it to the own row.
const SheetFrame kT1{"TFormScT1", "Traveling Score", kTravelingWidths, 9,    100,  0,
                     50,          {120, 35},         {145, 105},       true, true, false};
// 160 rows selects the ranking grid height in FormCreate, and firstColumn 1 paints column 0 in the
// button colour and scrolls there on click.
const SheetFrame kR1{"TFormScR1",
                     "Ranking Sheet",
                     {44, 74, 74, 74, 74, 99},
                     7,
                     160,
                     2,
                     50,
                     {185, 55},
                     {215, 130},
                     true,
                     false,
                     false,
                     1};
const SheetFrame kO1{"TFormScO1", "Original Score", kTeamWidths, 20,   32,   1,
                     70,          {165, 55},        {215, 130},  true, false};
const SheetFrame kO2{"TFormScO2", "Original Score", kTravelingWidths, 11,   100,  0,
                     50,          {90, 25},         {110, 92},        true, true, false};

// adjustSize after the text, because besides and the caption layout depend on the label's new
// width.
void setText(QLabel* label, const std::string& text) {
    label->setText(sheetQString(text));
    label->adjustSize();
}

// A total label shown with its text, or hidden.
void setOptional(QLabel* label, const std::optional<std::string>& text) {
    label->setHidden(!text);
    if (text) setText(label, *text);
}

// The second label of a total line stands after the first.
void besides(QLabel* value, const QLabel* caption) {
    // Places the value 8 pixels right of the caption's right edge, on the caption's line.
    value->move(caption->x() + caption->width() + 8, caption->y());
}

// The showing steps of the private and team sheets: the selection on the top-left cell
// and the first row in view.
void showFromTheTop(TScoreSheetForm& form) {
    form.ScoreGrid1->setCurrentCell(0, 0);
    form.ScoreGrid1->scrollToTop();
    form.showSheet();
}

}  // namespace

// Caption lefts traced from the private widths: contract block at 87, match points and IMPs both
// at 264. The "Match"/"Points" and "IMPs" captions share one place, and fill shows one or the
// other.
TFormScP1::TFormScP1(QWidget* main) : TScoreSheetForm(kP1, main) {
    const int con = placeBoardCaptions();
    SideLabel = addLabel("SideLabel", "  N-S", {});
    const int result = placeResultCaptions(con, 3, SideLabel);
    LabelMP1 = addLabel("LabelMP1", "  Match", {result, captionTop(1)});
    LabelMP2 = addLabel("LabelMP2", "  Points", {result, captionTop(2)});
    LabelIMP = addLabel("LabelIMP", "  IMPs", {result, captionTop(2)});
    // Their y of 0 is replaced by setTotalLabels, which stacks them as two lines below the grid.
    LabelTotal = addLabel("LabelTotal", "", {gridLeft(), 0});
    LabelRank = addLabel("LabelRank", "", {gridLeft(), 0});
    setTotalLabels({{LabelTotal}, {LabelRank}});
}

// Only LabelTotal's visibility counts: with it hidden the refit reserves no total lines, even if
// LabelRank shows.
int TFormScP1::linesBelowNow() const {
    return LabelTotal->isHidden() ? 0 : 2;
}

void TFormScP1::fill(int show) {
    m_sheet = buildPrivateScore();
    setCells(m_sheet.grid);
    setOptional(LabelTotal, m_sheet.total);
    setOptional(LabelRank, m_sheet.rank);
    setText(SideLabel, m_sheet.side);
    setWindowTitle(sheetQString(m_sheet.caption));
    setText(Label1, m_sheet.title);
    setText(ModeLabel, m_sheet.mode);
    LabelIMP->setVisible(m_sheet.showImps);
    LabelMP1->setVisible(m_sheet.showMatchPoints);
    LabelMP2->setVisible(m_sheet.showMatchPoints);
    // Refit after the labels' visibility is set, so linesBelowNow reserves the right space.
    FormResize();
    if (show == 1) showFromTheTop(*this);
}

TTeamSheetForm::TTeamSheetForm(const SheetFrame& frame, QWidget* main, const char* otherLabel)
    : TScoreSheetForm(frame, main) {
    // With the team widths the second block starts at 264, and the IMPs caption at 441.
    const int con = placeBoardCaptions();
    SideLabel1 = addLabel("SideLabel1", "  N-S", {});
    const int second = placeResultCaptions(con, 3, SideLabel1);
    SideLabel2 = addLabel("SideLabel2", "  N-S", {});
    const int result = placeResultCaptions(second, 9, SideLabel2);
    // frame.name is compared by content through std::string, not by pointer.
    LabelYou = addLabel(frame.name == std::string("TFormScO1") ? "LabelA" : "LabelYou", "",
                        {con, captionTop(0)});
    LabelOther = addLabel(otherLabel, "", {second, captionTop(0)});
    LabelIMP = addLabel("LabelIMP", "IMPs", {result, captionTop(2)});
    LabelTotal = addLabel("LabelTotal", "", {gridLeft(), 0});
    LabelTotalIMP = addLabel("LabelTotalIMP", "", {gridLeft(), 0});
    setTotalLabels({{LabelTotal, LabelTotalIMP}});
}

void TTeamSheetForm::showTeamSheet(const TeamSheet& sheet, int show) {
    m_sheet = sheet;
    setCells(sheet.grid);
    setWindowTitle(sheetQString(sheet.caption));
    setText(ModeLabel, sheet.mode);
    setText(LabelYou, sheet.labelYou);
    setText(LabelOther, sheet.labelOther);
    setText(SideLabel1, sheet.side1);
    setText(SideLabel2, sheet.side2);
    setText(LabelIMP, sheet.resultCaption);
    setText(LabelTotal, sheet.totalCaption);
    setText(LabelTotalIMP, sheet.totalValue);
    // Placed after both texts are set, since the value's x depends on the caption's adjusted
    // width.
    besides(LabelTotalIMP, LabelTotal);
    if (show == 1) showFromTheTop(*this);
}

TFormScP2::TFormScP2(QWidget* main) : TTeamSheetForm(kP2, main, "LabelA") {
    setText(Label1, "PRIVATE SCORE");
}

void TFormScP2::fill(int show) {
    // Closed-room results that arrived since the last fill are shown.
    if (state::Glob.TwoTeamMatch != 0) readClosedRoomResults();
    showTeamSheet(buildPrivateScoreA(), show);
}

TFormScP3::TFormScP3(QWidget* main) : TTeamSheetForm(kP3, main, "LabelB") {
    setText(Label1, "PRIVATE SCORE");
}

void TFormScP3::fill(int show) {
    showTeamSheet(buildPrivateScoreB(), show);
}

TFormScO1::TFormScO1(QWidget* main) : TTeamSheetForm(kO1, main, "LabelB") {
    setText(Label1, "ORIGINAL SCORE");
}

void TFormScO1::fill(int show) {
    showTeamSheet(buildOriginalScoreTeams(), show);
}

TFormScP4::TFormScP4(QWidget* main) : TScoreSheetForm(kP4, main) {
    setText(Label1, "PRIVATE SCORE");
    setText(ModeLabel, "3-Team Match");
    const int con = placeBoardCaptions();
    SideLabel1 = addLabel("SideLabel1", "  N-S", {});
    const int second = placeResultCaptions(con, 3, SideLabel1);
    SideLabel2 = addLabel("SideLabel2", "  N-S", {});
    const int impsA = placeResultCaptions(second, 9, SideLabel2);
    const auto& w = m_frame.widths;
    // Skips columns 15 and 16 (34 + 1) plus 3: the third block starts at 441 + 38 = 479, and its
    // IMPs caption at 656.
    const int third = impsA + w[15] + w[16] + 3;
    SideLabel3 = addLabel("SideLabel3", "  N-S", {});
    const int impsB = placeResultCaptions(third, 17, SideLabel3);
    addLabel("LabelYou", "  Your home table", {con, captionTop(0)});
    addLabel("LabelA", "  Home table of team A", {second, captionTop(0)});
    addLabel("LabelB", "  Home table of team B", {third, captionTop(0)});
    addLabel("LabelIMPA", " IMPs", {impsA, captionTop(2)});
    addLabel("LabelIMPB", " IMPs", {impsB, captionTop(2)});
    // All four total labels form one line; LabelTotalB keeps its left at `third`, and the two
    // values are set beside their captions in fill.
    LabelTotalA = addLabel("LabelTotalA", "Total IMPs :  Your Team vs. Team A", {gridLeft(), 0});
    LabelTotalIMPA = addLabel("LabelTotalIMPA", "", {});
    LabelTotalB = addLabel("LabelTotalB", "Your Team vs. Team B", {third, 0});
    LabelTotalIMPB = addLabel("LabelTotalIMPB", "", {});
    setTotalLabels({{LabelTotalA, LabelTotalIMPA, LabelTotalB, LabelTotalIMPB}});
}

void TFormScP4::fill(int show) {
    m_sheet = buildPrivateScore3();
    setCells(m_sheet.grid);
    setText(SideLabel1, m_sheet.side1);
    setText(SideLabel2, m_sheet.side2);
    setText(SideLabel3, m_sheet.side3);
    setText(LabelTotalIMPA, m_sheet.totalValue);
    setText(LabelTotalIMPB, m_sheet.totalValueB);
    besides(LabelTotalIMPA, LabelTotalA);
    besides(LabelTotalIMPB, LabelTotalB);
    if (show == 1) showFromTheTop(*this);
}

TTravelingForm::TTravelingForm(const SheetFrame& frame, QWidget* main, const char* textTitle)
    : TScoreSheetForm(frame, main), m_textTitle(textTitle) {
    // No board columns on these sheets: the contract block starts at column 0 (left 11), the match
    // point/IMP captions at 188, and "Tie" at 188 + 64 + 1 = 253.
    const int con = gridLeft() + 3;
    SideLabel = addLabel("SideLabel", "  N-S", {});
    const int result = placeResultCaptions(con, 0, SideLabel);
    LabelMP1 = addLabel("LabelMP1", "  Match", {result, captionTop(1)});
    LabelMP2 = addLabel("LabelMP2", "  Points", {result, captionTop(2)});
    LabelIMP = addLabel("LabelIMP", "  IMPs", {result, captionTop(2)});
    addLabel("TieLabel", "    Tie", {result + m_frame.widths[6] + 1, captionTop(2)});
    Label3 = addLabel("Label3", "", {gridLeft(), captionTop(0)});
    LabelTotal = addLabel("LabelTotal", "", {gridLeft() + 250, captionTop(0)});
    DatumLabel = addLabel("DatumLabel", "", {gridLeft(), 0});
    setTotalLabels({{DatumLabel}});
}

// One line is reserved only while the datum label is shown.
int TTravelingForm::linesBelowNow() const {
    return DatumLabel->isHidden() ? 0 : 1;
}

SheetText TTravelingForm::sheetText() const {
    return travelingText(m_sheet.grid, m_sheet.side, m_textTitle);
}

void TTravelingForm::showTravelingSheet(const TravelingSheet& sheet, int show) {
    m_sheet = sheet;
    setCells(sheet.grid);
    setText(Label3, sheet.boardLine);
    setText(LabelTotal, sheet.pairs);
    setText(SideLabel, sheet.side);
    LabelIMP->setVisible(sheet.showImps);
    LabelMP1->setVisible(!sheet.showImps);
    LabelMP2->setVisible(!sheet.showImps);
    setText(ModeLabel, sheet.mode);
    setOptional(DatumLabel, sheet.datum);
    // ownRow is one-based, and 0 means none: it highlights row −1, which matches nothing, and the
    // current cell falls back to (0, 0).
    setHighlightedRow(sheet.ownRow - 1);
    if (sheet.ownRow > 0) {
        ScoreGrid1->setCurrentCell(sheet.ownRow - 1, 0);
    } else {
        ScoreGrid1->setCurrentCell(0, 0);
    }
    // The refit comes before the scroll value is set, since the scroll range depends on the grid
    // height. firstVisibleRow is one-based.
    FormResize();
    ScoreGrid1->verticalScrollBar()->setValue(sheet.firstVisibleRow - 1);
    if (show == 1) showSheet();
}

TFormScT1::TFormScT1(QWidget* main) : TTravelingForm(kT1, main, "Traveling Score") {
    setText(Label1, "TRAVELING SCORE");
}

void TFormScT1::fill(int show) {
    showTravelingSheet(buildTravelingScore(), show);
}

TFormScO2::TFormScO2(QWidget* main) : TTravelingForm(kO2, main, "Traveling Score (Original)") {
    setText(Label1, "ORIGINAL SCORE");
}

void TFormScO2::fill(int show) {
    showTravelingSheet(buildOriginalScorePairs(), show);
}

TFormScR1::TFormScR1(QWidget* main) : TScoreSheetForm(kR1, main) {
    setText(Label1, "RANKING SHEET");
    LabelRank = addLabel("LabelRank", "", {gridLeft(), captionTop(2)});
    LabelTotal = addLabel("LabelTotal", "", {gridLeft(), 0});
    LabelEstimate = addLabel("LabelEstimate", "", {gridLeft(), 0});
    setTotalLabels({{LabelTotal}, {LabelEstimate}});
    // Built once here so the fixed row captions are in place before any fill.
    m_sheet = buildRankingSheet();
    setCells(m_sheet.grid);  // the fixed row captions
}

// Uses the stored m_total, so the saved or printed text carries the same total the label shows,
// even when a fill kept the old one.
SheetText TFormScR1::sheetText() const {
    return rankingText(m_sheet, m_total);
}

void TFormScR1::fill(int show) {
    m_sheet = buildRankingSheet();
    setCells(m_sheet.grid);
    setHighlightedCell(m_sheet.userCell);
    setText(LabelRank, m_sheet.rank);
    // With keepTotal the previous total and its label stay as they were.
    if (!m_sheet.keepTotal) {
        m_total = m_sheet.total;
        setOptional(LabelTotal, m_total);
    }
    setOptional(LabelEstimate, m_sheet.estimate);
    // With no mode, ModeLabel keeps its earlier text.
    if (m_sheet.mode) setText(ModeLabel, *m_sheet.mode);
    ScoreGrid1->setCurrentCell(m_sheet.selectedRow, m_sheet.selectedColumn);
    ScoreGrid1->verticalScrollBar()->setValue(m_sheet.topRow);
    if (show == 1) showSheet();
}

void CreateScoreSheets(QWidget* main) {
    // Only records the owner: no sheet exists until its first fill with show 1.
    sheetOwner = main;
}

// Each Fill function with show 1 creates the sheet if needed, fills it and shows it. Any other
// value only refreshes a sheet that already exists.
void FillPrivateScore(int show) {
    if (TFormScP1* sheet = sheetToFill(Sheets.P1, show)) sheet->fill(show);
}
void FillPrivateScoreA(int show) {
    if (TFormScP2* sheet = sheetToFill(Sheets.P2, show)) sheet->fill(show);
}
void FillPrivateScoreB(int show) {
    if (TFormScP3* sheet = sheetToFill(Sheets.P3, show)) sheet->fill(show);
}
void FillPrivateScore3(int show) {
    if (TFormScP4* sheet = sheetToFill(Sheets.P4, show)) sheet->fill(show);
}
void FillTravelingScore(int show) {
    if (TFormScT1* sheet = sheetToFill(Sheets.T1, show)) sheet->fill(show);
}
void FillRankingSheet(int show) {
    if (TFormScR1* sheet = sheetToFill(Sheets.R1, show)) sheet->fill(show);
}
void FillOriginalScoreTeams(int show) {
    if (TFormScO1* sheet = sheetToFill(Sheets.O1, show)) sheet->fill(show);
}
void FillOriginalScorePairs(int show) {
    if (TFormScO2* sheet = sheetToFill(Sheets.O2, show)) sheet->fill(show);
}

}  // namespace quorvel::scoring
