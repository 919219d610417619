// TForm1 of the environment settings program: four groups of choices written to QV.INI by
// OK, with the restart notice when a choice changed.
#pragma once

#include <QWidget>
#include <array>
#include <string>

#include "settings/environment_settings.h"
#include "state/data_folders.h"

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace quorvel::manager {
class TDilgAbou;
class TDilgInfo;
}  // namespace quorvel::manager

namespace quorvel::settings {

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(const std::string& programPath, QWidget* parent = nullptr);

    QPushButton* BitBtn1;  // OK
    QPushButton* BitBtn4;  // Cancel
    QPushButton* BitBtn2;  // About
    QPushButton* BitBtn3;  // Help
    QRadioButton* RadioButton1;  // English
    QRadioButton* RadioButton2;  // Japanese
    QRadioButton* RadioButton3;  // the third language
    QRadioButton* RadioButton7;  // sound on
    QRadioButton* RadioButton8;  // sound off
    QRadioButton* RadioButton4;  // VGA
    QRadioButton* RadioButton5;  // SVGA
    QRadioButton* RadioButton6;  // XGA
    QRadioButton* RadioButton9;  // SXGA
    QRadioButton* RadioButton10;  // character bid buttons
    QRadioButton* RadioButton11;  // bitmap bid buttons

    manager::TDilgAbou* DilgAbou;
    manager::TDilgInfo* DilgInfo;

    const EnvironmentSettings& settings() const { return m_settings; }
    const SorelLanguage& language() const { return m_language; }

    void BitBtn1Click();
    void BitBtn4Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void RadioButton1Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate(const std::string& programPath);
    void createControls();
    void applyLanguage();

    state::DataFolderPaths m_folders;
    EnvironmentSettings m_settings;
    EnvironmentSettings m_atStart;
    SorelLanguage m_language;
};

}  // namespace quorvel::settings
