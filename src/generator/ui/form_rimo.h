// TFormRimo: the user bidding-system generator's one window. The user names a target
// folder holding module files USRBID00.DAT to USRBID99.DAT and generates; the folder is
// kept in QV.INI between runs.
#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "compiler/syk_messages.h"
#include "state/data_folders.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace quorvel::compiler {
class ModuleCompiler;
class TDilgGaug;
}  // namespace quorvel::compiler

namespace quorvel::manager {
class TDilgAbou;
}

namespace quorvel::generator {

class TFormRimo : public QWidget {
    Q_OBJECT
public:
    explicit TFormRimo(const std::string& programPath, QWidget* parent = nullptr);
    ~TFormRimo() override;

    int startupExitCode() const { return m_exitCode; }

    QPushButton* BitBtn1;  // Help
    QPushButton* BitBtn2;  // About
    QPushButton* BitBtn3;  // Exit
    QPushButton* BitBtn4;  // Generate
    QPushButton* BitBtn5;  // Browse
    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Edit1;  // the target folder

    compiler::TDilgGaug* DilgGaug;
    manager::TDilgAbou* DilgAbou;

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void CloseGenerator();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate(const std::string& programPath);
    void createControls();

    state::DataFolderPaths m_folders;
    compiler::SykMessages m_messages;
    std::string m_helpFile;
    std::unique_ptr<compiler::ModuleCompiler> m_compiler;
    int m_exitCode = 0;
    bool m_closed = false;
};

}  // namespace quorvel::generator
