// Sound effects through Qt Multimedia.
#include "table/ui/sound_effects.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QMessageBox>
#include <QSoundEffect>
#include <QUrl>
#include <functional>

#include "platform/file_paths.h"
#include "state/config.h"
#include "state/data_folders.h"

namespace quorvel::table {

namespace {

// The single player form, set by setSoundForm; while it is null, PlaySoundKind does nothing.
TFormWav* g_form = nullptr;

QString wavePath(const QString& file) {
    // The wave folder is joined with the file name and resolved by findPath, then turned back into
    // a QString for the player.
    const auto path = platform::findPath(std::filesystem::path(state::DataFolders.WaveFolder) /
                                         file.toStdString());
    return QString::fromStdString(path.string());
}

// A readable RIFF WAVE file: what the player needs to open it.
bool isWaveFile(const QString& path, QString& why) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = QString("The sound file %1 cannot be opened.").arg(path);
        return false;
    }
    const QByteArray head = file.read(12);
    // A RIFF WAVE file carries "RIFF" in bytes 0 to 3 and "WAVE" in bytes 8 to 11; a file shorter
    // than 12 bytes fails at once.
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") {
        why = QString("The sound file %1 is not a wave file.").arg(path);
        return false;
    }
    return true;
}

}  // namespace

QString soundFile(int kind) {
    static const char* files[] = {"bid.wav",     "play.wav",  "alert.wav", "error.wav",
                                  "confirm.wav", "error.wav", "good.wav",  "bad.wav"};
    // Kinds outside 1..8 give an empty name, which PlaySoundKind treats as nothing to play; kinds
    // 4 and 6 both give error.wav.
    if (kind < 1 || kind > 8) return {};
    return files[kind - 1];
}

TFormWav::TFormWav(QWidget* parent) : QWidget(parent) {
    setObjectName("TFormWav");
    setWindowTitle("Wav Sound");
    hide();
    // Without an audio device the program stays silent without complaint.
    if (!QMediaDevices::audioOutputs().isEmpty()) {
        m_player = new QSoundEffect(this);
        m_player->setObjectName("MediaPlayer1");
    }
}

void TFormWav::FormCreate() {
    // The path is stored before the Sound check, so currentFile names the opening file even with
    // sound off.
    m_file = wavePath("opening.wav");
    if (state::Config.Sound != 1) return;
    QString why;
    if (!isWaveFile(m_file, why)) {
        QMessageBox::critical(nullptr, "Error", why);
        // With Sound 0, every later PlaySoundIfEnabled stays silent for the rest of the run.
        state::Config.Sound = 0;
        return;
    }
    play("opening.wav");
}

void TFormWav::FormClose() {
    if (state::Config.Sound == 1 && m_player) m_player->stop();
}

bool TFormWav::play(const QString& file) {
    m_file = wavePath(file);
    // The count rises before any check, so it counts requests, including those that play nothing.
    ++m_plays;
    if (!m_player) return false;
    // Stopping comes first, so a sound still playing is cut off even when the new file is missing.
    m_player->stop();
    if (!QFile::exists(m_file)) return false;  // a missing effect plays nothing
    m_player->setSource(QUrl::fromLocalFile(m_file));
    m_player->play();
    return true;
}

void setSoundForm(TFormWav* form) {
    g_form = form;
}
TFormWav* soundForm() {
    return g_form;
}

void PlaySoundKind(int kind) {
    const QString file = soundFile(kind);
    if (g_form && !file.isEmpty()) g_form->play(file);
}

void PlaySoundIfEnabled(int kind) {
    if (state::Config.Sound == 1) PlaySoundKind(kind);
}

}  // namespace quorvel::table
