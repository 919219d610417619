// The window's side of the table-manager link and the robot pipe: the client socket, the
// local socket that stands in for the named pipe, Timer4 and Timer5, and the connect
// dialog TDilgIPad.
#pragma once

#include <QDialog>

class QLineEdit;

namespace quorvel::table {
class TFormMain;
}

namespace quorvel::network {

class TDilgIPad : public QDialog {
    Q_OBJECT
public:
    explicit TDilgIPad(QWidget* mainWindow);
    // OK: the address and port into the settings and QV.INI.
    void BitBtn1Click();

private:
    QLineEdit* m_address;
    QLineEdit* m_port;
};

// Wires the sockets and timers; called once, before the start-up's last step opens the pipe.
void ConnectLinks(table::TFormMain& window);

// The Connect command in link modes 1 and 2: the dialog, then the socket of the mode.
void ConnectToTableManager();
void OpenTableManagerSocket();
void DisconnectFromTableManager();

}  // namespace quorvel::network
