// The eight score sheets of the main program and their fill entries. Each sheet is created
// when first shown, as a window of its own beside the main window, and lives until the end;
// Close hides it. A fill entry rebuilds the sheet from the session (show 1 then shows it,
// 0 only refills it); the scoring of a board refills the visible sheets of its session.
#pragma once

#include <QPointer>

#include "scoring/private_sheets.h"
#include "scoring/ranking_sheet.h"
#include "scoring/traveling_sheets.h"
#include "scoring/ui/score_sheet_form.h"

class QLabel;

namespace quorvel::scoring {

// Private Score (practice, pairs, Review and Follow Hand Records).
class TFormScP1 : public TScoreSheetForm {
    Q_OBJECT
public:
    explicit TFormScP1(QWidget* main);
    void fill(int show);
    QLabel *SideLabel, *LabelMP1, *LabelMP2, *LabelIMP, *LabelTotal, *LabelRank;

protected:
    SheetText sheetText() const override { return m_sheet.text; }
    int linesBelowNow() const override;

private:
    PrivateScoreSheet m_sheet;
};

// The 16-column team sheets: Private Score A (TFormScP2), Private Score B (TFormScP3) and
// the team Original Score (TFormScO1).
class TTeamSheetForm : public TScoreSheetForm {
    Q_OBJECT
public:
    TTeamSheetForm(const SheetFrame& frame, QWidget* main, const char* otherLabel);
    void showTeamSheet(const TeamSheet& sheet, int show);
    QLabel *LabelYou, *LabelOther, *SideLabel1, *SideLabel2, *LabelIMP, *LabelTotal, *LabelTotalIMP;

protected:
    SheetText sheetText() const override { return m_sheet.text; }

private:
    TeamSheet m_sheet;
};

class TFormScP2 : public TTeamSheetForm {
    Q_OBJECT
public:
    explicit TFormScP2(QWidget* main);
    void fill(int show);
};

class TFormScP3 : public TTeamSheetForm {
    Q_OBJECT
public:
    explicit TFormScP3(QWidget* main);
    void fill(int show);
};

class TFormScO1 : public TTeamSheetForm {
    Q_OBJECT
public:
    explicit TFormScO1(QWidget* main);
    void fill(int show);
};

// The combined 3-team Private Score.
class TFormScP4 : public TScoreSheetForm {
    Q_OBJECT
public:
    explicit TFormScP4(QWidget* main);
    void fill(int show);
    QLabel *SideLabel1, *SideLabel2, *SideLabel3, *LabelTotalA, *LabelTotalIMPA, *LabelTotalB,
        *LabelTotalIMPB;

protected:
    SheetText sheetText() const override { return m_sheet.text; }

private:
    TeamSheet m_sheet;
};

// The Traveling Score (TFormScT1, with the own row) and the pairs Original Score
// (TFormScO2, the field alone).
class TTravelingForm : public TScoreSheetForm {
    Q_OBJECT
public:
    TTravelingForm(const SheetFrame& frame, QWidget* main, const char* textTitle);
    void showTravelingSheet(const TravelingSheet& sheet, int show);
    QLabel *Label3, *LabelTotal, *SideLabel, *LabelIMP, *LabelMP1, *LabelMP2, *DatumLabel;

protected:
    SheetText sheetText() const override;
    int linesBelowNow() const override;

private:
    const char* m_textTitle;
    TravelingSheet m_sheet;
};

class TFormScT1 : public TTravelingForm {
    Q_OBJECT
public:
    explicit TFormScT1(QWidget* main);
    void fill(int show);
};

class TFormScO2 : public TTravelingForm {
    Q_OBJECT
public:
    explicit TFormScO2(QWidget* main);
    void fill(int show);
};

class TFormScR1 : public TScoreSheetForm {
    Q_OBJECT
public:
    explicit TFormScR1(QWidget* main);
    void fill(int show);
    QLabel *LabelRank, *LabelTotal, *LabelEstimate;

protected:
    SheetText sheetText() const override;

private:
    RankingSheet m_sheet;
    std::optional<std::string> m_total;  // what LabelTotal shows
};

// The sheets of the running program (null until first shown and after the end).
struct ScoreSheetWindows {
    QPointer<TFormScP1> P1;
    QPointer<TFormScP2> P2;
    QPointer<TFormScP3> P3;
    QPointer<TFormScP4> P4;
    QPointer<TFormScT1> T1;
    QPointer<TFormScR1> R1;
    QPointer<TFormScO1> O1;
    QPointer<TFormScO2> O2;
};
extern ScoreSheetWindows Sheets;

// Makes `main` the owner of the sheets, which are created when first shown.
void CreateScoreSheets(QWidget* main);

// The fill entries (1 fill and show, 0 fill only).
void FillPrivateScore(int show);
void FillPrivateScoreA(int show);
void FillPrivateScoreB(int show);
void FillPrivateScore3(int show);
void FillTravelingScore(int show);
void FillRankingSheet(int show);
void FillOriginalScoreTeams(int show);
void FillOriginalScorePairs(int show);

}  // namespace quorvel::scoring
