// The table-manager sockets (ClientSocket1 for the One Hand Manager, ClientSocket2 for the
// Table Manager, wired alike), the robot pipe on a local socket, their timers, and the
// connect dialog TDilgIPad.
#include "network/ui/link_sockets.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QPushButton>
#include <QTcpSocket>
#include <QTimer>

#include "network/network_services.h"
#include "network/table_manager.h"
#include "platform/ui/message_box.h"
#include "state/config.h"
#include "state/data_folders.h"
#include "state/qvglob.h"
#include "state/table_hooks.h"
#include "table/ui/form_main.h"
#include "table/ui/main_window_controls.h"

namespace quorvel::network {

namespace {

using table::Controls;

// Created once by ConnectLinks; every hook and handler below dereferences these, so none of them
// may run before that call.
QTcpSocket* clientSocket1 = nullptr;
QTcpSocket* clientSocket2 = nullptr;
QLocalSocket* pipe = nullptr;

// The socket of the configured link: ClientSocket1 in link mode 1, else ClientSocket2.
QTcpSocket* linkSocket() {
    // Read anew on each call, so a change of Config.OneHandPlay moves sending, closing and event
    // handling to the other socket without any rewiring.
    return state::Config.OneHandPlay == state::link_mode::OneHandManager ? clientSocket1
                                                                         : clientSocket2;
}

// A client socket whose events run the link while it is the configured one.
QTcpSocket* makeClientSocket(table::TFormMain& window, const char* name) {
    auto* socket = new QTcpSocket(&window);
    socket->setObjectName(name);
    // Both sockets carry these handlers, and each one checks at event time whether its socket is
    // the configured one, so the idle socket stays silent.
    const auto current = [socket] { return socket == linkSocket(); };
    QObject::connect(socket, &QTcpSocket::connected, [current] {
        if (current()) TableManagerConnected();
    });
    QObject::connect(socket, &QTcpSocket::disconnected, [current] {
        if (current()) TableManagerDisconnected();
    });
    QObject::connect(socket, &QTcpSocket::readyRead, [socket, current] {
        // The bytes are read before the check, so an idle socket's buffer is drained rather than
        // left to grow.
        const QByteArray bytes = socket->readAll();
        if (!current()) return;
        TableManagerReceived(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    });
    QObject::connect(socket, &QAbstractSocket::errorOccurred, [socket](QAbstractSocket::SocketError) {
        // This handler is not limited to the configured socket; it shows an error as status text
        // only while Net.SocketConnected is not 1.
        if (Net.SocketConnected == 1) return;
        state::setStatusText("Connection failed: " + socket->errorString().toStdString());
    });
    return socket;
}

void armTimer(QTimer* timer, int milliseconds) {
    // Every arm is single-shot, and a negative delay becomes 0: armTimer(t, -5) fires on the next
    // pass of the event loop.
    timer->setSingleShot(true);
    timer->start(std::max(milliseconds, 0));
}

std::string openPipe() {
    pipe->connectToServer(QString::fromStdString(state::Config.PipeName));
    // This blocks for up to 3000 ms. The empty string tells callers of the hook that it succeeded;
    // otherwise the text carries QLocalSocket's error code as a number.
    if (pipe->waitForConnected(3000)) return {};
    return "TPipeClient.Create, error = " + std::to_string(static_cast<int>(pipe->error()));
}

int peekPipe() {
    // A zero timeout lets newly arrived bytes reach the buffer without blocking. The count is
    // capped at 1 << 20 (1048576), and with nothing waiting the state decides between 0 (still
    // connected) and -1 (failed).
    pipe->waitForReadyRead(0);
    const qint64 waiting = pipe->bytesAvailable();
    if (waiting > 0) return static_cast<int>(std::min<qint64>(waiting, 1 << 20));
    return pipe->state() == QLocalSocket::ConnectedState ? 0 : -1;
}

std::optional<std::string> readPipe(int size) {
    const QByteArray bytes = pipe->read(size);
    // An empty result for a positive size counts as failure, while a size of 0 yields an empty
    // string.
    if (bytes.isEmpty() && size > 0) return std::nullopt;
    return bytes.toStdString();
}

bool writePipe(const std::string& bytes) {
    if (pipe->state() != QLocalSocket::ConnectedState) return false;
    const qint64 written = pipe->write(bytes.data(), static_cast<qint64>(bytes.size()));
    pipe->flush();
    // This is true only when the pipe is connected and every byte was accepted; writing 3 of 5
    // bytes returns false.
    return written == static_cast<qint64>(bytes.size());
}

void installLinkHooks() {
    // Hooks that are not assigned here, such as openBidInformation, systemReloaded and
    // milliseconds, keep the values silentLinkHooks gives.
    LinkHooks h = silentLinkHooks();
    h.sendBytes = [](const std::string& bytes) {
        // The socket is resolved on each call, so the bytes go to whichever socket the current
        // link mode selects.
        linkSocket()->write(bytes.data(), static_cast<qint64>(bytes.size()));
        linkSocket()->flush();
    };
    // Closed once the handling of the current line is over: the disconnect event then
    // finds no line of the manager half-handled.
    h.closeSocket = [] {
        QTimer::singleShot(0, linkSocket(), [] { linkSocket()->disconnectFromHost(); });
    };
    h.armTimer4 = [](int ms) { armTimer(Controls.Timer4, ms); };
    h.openPipe = openPipe;
    h.peekPipe = peekPipe;
    h.readPipe = readPipe;
    h.writePipe = writePipe;
    h.closePipe = [] {
        // Timer5 is stopped first so that no tick reaches the pipe after it is closed.
        Controls.Timer5->stop();
        pipe->disconnectFromServer();
        pipe->close();
    };
    h.armTimer5 = [](int ms) { armTimer(Controls.Timer5, ms); };
    h.closeProgram = [] {
        // Like closeSocket, this is deferred to the event loop, so the caller's handling finishes
        // before the window closes.
        QTimer::singleShot(0, Controls.window, [] { Controls.window->close(); });
    };
    Links = h;
}

}  // namespace

TDilgIPad::TDilgIPad(QWidget* mainWindow) : QDialog(mainWindow) {
    setObjectName("TDilgIPad");
    setWindowTitle("Connect");
    if (mainWindow) move(mainWindow->pos() + QPoint(265, 45));
    auto* grid = new QGridLayout(this);
    auto* label1 = new QLabel("Server IP Address:", this);
    label1->setObjectName("Label1");
    m_address = new QLineEdit(QString::fromStdString(state::Config.ServerIPAddress), this);
    m_address->setObjectName("Edit1");
    // Fifteen characters fit the longest dotted IPv4 address.
    m_address->setMaxLength(15);
    auto* label2 = new QLabel("Port No.:", this);
    label2->setObjectName("Label2");
    m_port = new QLineEdit(this);
    m_port->setObjectName("MaskEdit1");
    // The field takes up to five optional digits and shows '_' while blank; the range is checked
    // only on OK.
    m_port->setInputMask("99999;_");
    m_port->setText(QString::number(state::Config.SocketPortNo));
    grid->addWidget(label1, 0, 0);
    grid->addWidget(m_address, 0, 1);
    grid->addWidget(label2, 1, 0);
    grid->addWidget(m_port, 1, 1);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("BitBtn1");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("BitBtn2");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TDilgIPad::BitBtn1Click() {
    bool number = false;
    const int port = m_port->text().trimmed().toInt(&number);
    // This rejects non-numeric text and out-of-range values, such as an empty field or 70000, and
    // leaves the dialog open.
    if (!number || port < 1 || port > 65535) {
        platform::showMessageBox(platform::BoxKind::Error, "The port number must be 1 to 65535.",
                                 this);
        return;
    }
    state::Config.ServerIPAddress = m_address->text().trimmed().toStdString();
    state::Config.SocketPortNo = port;
    const Status saved = state::SaveConnectSettings(state::DataFolders.ProgramFolder);
    // A failed save is reported, but the dialog still accepts, so the new address and port stay in
    // Config.
    if (!saved) {
        platform::showMessageBox(platform::BoxKind::Error,
                                 QString::fromStdString(saved.error().message), this);
    }
    accept();
}

void ConnectToTableManager() {
    // When the socket is already connecting or connected, no dialog is shown.
    if (linkSocket()->state() != QAbstractSocket::UnconnectedState) return;
    TDilgIPad dialog(Controls.window);
    if (dialog.exec() != QDialog::Accepted) return;
    OpenTableManagerSocket();
}

void OpenTableManagerSocket() {
    // This is also called without the dialog by the scripted driver's link mode; the guard keeps a
    // second call from restarting a pending connection.
    if (linkSocket()->state() != QAbstractSocket::UnconnectedState) return;
    linkSocket()->connectToHost(QString::fromStdString(state::Config.ServerIPAddress),
                                static_cast<quint16>(state::Config.SocketPortNo));
}

void DisconnectFromTableManager() {
    linkSocket()->disconnectFromHost();
}

void ConnectLinks(table::TFormMain& window) {
    clientSocket1 = makeClientSocket(window, "ClientSocket1");
    clientSocket2 = makeClientSocket(window, "ClientSocket2");
    // The window parents all three sockets. The hooks are installed only after the sockets exist,
    // because the hook functions dereference them.
    pipe = new QLocalSocket(&window);
    installLinkHooks();
    // One-shot, as every timer of the window: each tick re-arms its timer when done.
    Controls.Timer4->setSingleShot(true);
    Controls.Timer5->setSingleShot(true);
    QObject::connect(Controls.Timer4, &QTimer::timeout, [] { Timer4Timer(); });
    QObject::connect(Controls.Timer5, &QTimer::timeout, [] { Timer5Timer(); });
}

}  // namespace quorvel::network
