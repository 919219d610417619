// TFormMain: the table window of the main program. It owns every control of the table
// (pictures of the cards, the bid box, the auction grid and the trick, the panels around
// them, the menu bar, the action buttons and the status line) and the game-step timer.
// Its own life (creation with the screen class, size, close) lives here; what it shows is
// drawn by the display routines through MainWindowControls.
#pragma once

#include <QMainWindow>
#include <QSize>
#include <functional>

class QMenu;

namespace quorvel::table {

class TPanel;

// The desktop-size class 0..3 of a screen (height tested first in each pair).
int desktopClassOf(QSize desktop);
// The window's class: the desktop class capped by ScreenSizeMax.
int screenClassOf(int desktopClass, int screenSizeMax);
// The client size of a class, without the action-button column.
QSize tableSize(int screenClass);

class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // The window's creation for a desktop of the given size: screen class, window size and
    // the notices of a small screen. Pass an empty size to measure the real screen.
    void FormCreate(QSize desktop = {});
    // Restores the client size of the screen class (and the action column when shown).
    void FormResize();

    QWidget* client() const { return m_client; }

    // Informs the user (a message box; tests replace it).
    std::function<void(const QString& caption, const QString& text)> informUser;

signals:
    // The table was clicked outside every control that handles its own clicks.
    void tableClicked();
    void closeRequested(bool* allowed);

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // FormActivate: while the Welcome dialog is open it keeps the focus.
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createTableControls();
    void createPanels();
    void createBidBox();
    void createActionColumn();
    void createStatusBar();
    void createMenus();

    QWidget* m_client = nullptr;
    bool m_resizing = false;
};

}  // namespace quorvel::table
