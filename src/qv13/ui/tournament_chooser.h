// The tournament chooser TDilgMenu: the groups of the installed session menus of one kind
// (3-team matches or pairs tournaments), their tournaments with how far each was played,
// and the erasing of a tournament's results; and the two NewSession commands that use it.
#pragma once

#include <QDialog>
#include <string>

class QComboBox;
class QListWidget;
class QPushButton;

namespace quorvel::game {
struct MenuContents;
}  // namespace quorvel::game

namespace quorvel::qv13 {

class TDilgMenu : public QDialog {
    Q_OBJECT
public:
    // `kind` is ".TRS" or ".PRS"; `parentFolder` holds the subfolders with the menus.
    TDilgMenu(std::string kind, std::string parentFolder, QWidget* parent = nullptr);
    ~TDilgMenu() override;

    QComboBox* ComboBox1;
    QListWidget* ListBox1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3;

    // The chooser's result.
    bool TournamentChosen = false;
    std::string ChosenTournamentFile;
    std::string ChosenGroupTitle;
    std::string ChosenTournamentTitle;

    void ComboBox1Change();
    void ListBox1Click();
    void BitBtn1Click();
    void BitBtn3Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillTournamentList(const std::string& path);
    std::string menuPath() const;

    std::string m_kind;
    std::string m_parent;
    std::vector<std::string> m_files;
    std::unique_ptr<game::MenuContents> m_menu;
    int m_previous = 0;
};

void N3TeamMatchClick();
void PairsGameClick();

// Connects 3-Team Match and Pairs Tournament of the main window.
void ConnectTournamentCommands(QWidget& main);

}  // namespace quorvel::qv13
