// TFormMain of the bidding-system manager: the whole start-up of the program, the
// Selecting panel (the systems of both sides, written to QV.INI at once, and the viewers)
// and the Creating panel (the user-made systems: New, Modify, Delete), and the close with
// its restart notice.
#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "manager/manager_state.h"

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace quorvel::compiler {
class ModuleCompiler;
class TDilgGaug;
}  // namespace quorvel::compiler

namespace quorvel::manager {

class TDilgAbou;
class TDilgInfo;
class TDilgNew;
class TDilgSset;
class TDilgAdvn;
class TDilgOpti;

class TFormMain : public QWidget {
    Q_OBJECT
public:
    // `programPath` is the path of the running program: its folder holds QV.INI and its
    // parent the data folders.
    explicit TFormMain(const std::string& programPath, QWidget* parent = nullptr);
    ~TFormMain() override;

    ManagerState& state() { return m_state; }
    // 0, or 8 when start-up failed and the program must end.
    int startupExitCode() const { return m_exitCode; }

    // Top bar.
    QFrame* Bevel1;
    QToolButton* SelectBtn;
    QToolButton* CustomBtn;
    QPushButton* HelpBtn;
    QPushButton* AboutBtn;
    QPushButton* ExitBtn;
    // Selecting panel.
    QWidget* SelectPanel;
    QLabel* NSLabel;
    QLabel* EWLabel;
    QComboBox* ComboBox1;  // NS
    QComboBox* ComboBox2;  // EW
    QLabel* NSPairLabel;
    QLabel* EWPairLabel;
    QLabel* OffensiveLabel;
    QLabel* DefensiveLabel;
    std::array<QLabel*, 4> CodePanels{};  // NS row offensive, defensive; EW row the same
    std::array<QLabel*, 7> AttentionLines{};
    QPushButton* BitBtn2;  // convention card
    QPushButton* BitBtn3;  // summary
    // Creating panel.
    QWidget* CustomPanel;
    QListWidget* ListBox1;
    QPushButton* BitBtn6;  // New
    QPushButton* BitBtn7;  // Modify
    QPushButton* BitBtn8;  // Delete

    // The program's forms, created at start and living until it ends.
    TDilgAbou* DilgAbou;
    TDilgInfo* DilgInfo;
    TDilgNew* DilgNew;
    compiler::TDilgGaug* DilgGaug;
    TDilgAdvn* DilgAdvn;
    TDilgSset* DilgSset;
    TDilgOpti* DilgOpti;

    // Handlers.
    void SelectBtnClick();
    void CustomBtnClick();
    void ComboBox1Change();
    void ComboBox2Change();
    void BitBtn2Click();
    void BitBtn3Click();
    void AboutBtnClick();
    void HelpBtnClick();
    void BitBtn6Click();  // New
    void BitBtn7Click();  // Modify
    void BitBtn8Click();  // Delete
    void ExitBtnClick();
    bool CloseManager();

    // Generates the system CurrentSystemCode from the options and the title, with the
    // progress dialog and one outcome box; returns CompileErrorCount (0 success, 1 failure).
    int GenerateSystem(const QString& title);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate(const std::string& programPath);
    void createControls();
    void createForms();
    void FormResize();
    void fillSelecting();
    void showCodes();
    void sideChanged(int side);
    void replacePairNames();
    void failStartup(const QString& text);
    int creatingIndexOf(const std::string& code) const;

    ManagerState m_state;
    std::unique_ptr<compiler::ModuleCompiler> m_compiler;
    int m_exitCode = 0;
    bool m_closed = false;
};

}  // namespace quorvel::manager
