// TDilgOpti: the system option form. Eleven pages show the options of the system being
// made; leaving a page collects it into the manager's options and shows the other pages
// again, so that the enable rules and hints of each page follow the choices made on the
// others. Create collects everything and asks before the caller generates.
#pragma once

#include <QDialog>
#include <QHash>
#include <array>
#include <vector>

#include "compiler/system_options.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace quorvel::manager {

struct ManagerState;
class TDilgAdvn;
class TDilgSset;

// Pages by their sheet number (TabSheet1 .. TabSheet11), in the order they are shown and
// collected.
enum class OptionPage {
    General,
    OneInASuit,
    Raises,
    TwoInASuit,
    Overcalls,
    OneNT,
    TwoNT,
    ThreeLevel,
    OffensiveBids,
    DefensiveBids,
    Slam,
};
inline constexpr int kOptionPages = 11;

class TDilgOpti : public QDialog {
    Q_OBJECT
public:
    TDilgOpti(ManagerState& state, TDilgSset& presets, TDilgAdvn& advanced,
              QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    std::array<QWidget*, kOptionPages> TabSheets{};  // by OptionPage
    QLineEdit* GenEdit1;                              // the title
    QPushButton* CreateBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
    QPushButton* LoadSystemBtn;
    QPushButton* AdvancedBtn;
    std::array<QLabel*, 7> NotrumpLabels{};  // PT1 .. PT7
    QLabel* RecommendationLabel;
    std::array<QLabel*, 2> RecommendationLines{};

    const ManagerState& state() const { return m_state; }

    // Controls by their names (GenRadioButton1, OneNtCheckBox2 ...).
    QRadioButton* radio(const QString& name) const;
    QCheckBox* check(const QString& name) const;

    void FormShow();
    void showPage(OptionPage page);
    void collectPage(OptionPage page);
    void showAllPages(int exceptPage = -1);
    void collectAllPages();

    void LoadSystemBtnClick();
    void AdvancedBtnClick();
    void CreateBtnClick();
    void CancelBtnClick();

    // Opening grid state for tests: the colour role of a pattern's suit label.
    bool openingMarked(int pattern, int suit) const;
    bool responseColumnMarked(int column) const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

private:
    struct RadioChoice {
        QRadioButton* button;
        int value;
    };
    struct RadioGroupBinding {
        int compiler::SystemOptions::*field;
        std::vector<RadioChoice> choices;
        int fallback = -1;  // the choice shown for any other value
    };
    struct CheckBinding {
        QCheckBox* box;
        int compiler::SystemOptions::*field;
        bool anyNonZero = false;  // ticked for any value but 0, not only for 1
    };
    struct PageBindings {
        std::vector<RadioGroupBinding> groups;
        std::vector<CheckBinding> checks;
    };
    friend class OptionPageBuilder;

    void buildPages();
    // Controls to values; with `commit` the raise choices are remembered as well.
    void collectInto(OptionPage page, compiler::SystemOptions& o, bool commit);
    // The page's enable rules, forced moves and hints for the values it shows.
    void applyRules(OptionPage page);
    void pageClicked(OptionPage page);
    void currentPageChanged(int index);
    void showOpeningGrid(const compiler::SystemOptions& shown);
    void showNotrumpStructure(const compiler::SystemOptions& shown);
    void showRecommendations(const compiler::SystemOptions& shown);

    ManagerState& m_state;
    TDilgSset& m_presets;
    TDilgAdvn& m_advanced;
    std::array<PageBindings, kOptionPages> m_pages;
    QHash<QString, QRadioButton*> m_radios;
    QHash<QString, QCheckBox*> m_checks;
    std::vector<QLabel*> m_noteLabels;
    std::array<std::vector<QLabel*>, 3> m_rangeColumns;  // American, European, 2 over 1
    std::array<std::array<QLabel*, 4>, 14> m_patternSuits{};
    int m_shownIndex = 0;  // the tab shown last
    bool m_updating = false;
};

}  // namespace quorvel::manager
