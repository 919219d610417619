// Sound effects: one player for the whole program (TFormWav), playing the wave folder's
// files by kind. With no audio device or a missing file nothing is heard and play goes on.
#pragma once

#include <QString>
#include <QWidget>

class QSoundEffect;

namespace quorvel::table {

// The file of a sound kind 1..8 ("bid.wav" ...); empty for any other kind.
QString soundFile(int kind);

// The hidden form that holds the player.
class TFormWav : public QWidget {
    Q_OBJECT
public:
    explicit TFormWav(QWidget* parent = nullptr);
    // Plays "opening.wav" when Sound is 1; a failure is reported once and silences the
    // program for the run (QV.INI keeps its value).
    void FormCreate();
    void FormClose();
    // Cuts off any sound still playing and starts `file` of the wave folder.
    bool play(const QString& file);
    QString currentFile() const { return m_file; }
    int playCount() const { return m_plays; }

private:
    QSoundEffect* m_player = nullptr;
    QString m_file;
    int m_plays = 0;
};

// Created at start-up, released at the end.
void setSoundForm(TFormWav* form);
TFormWav* soundForm();

void PlaySoundIfEnabled(int kind);
void PlaySoundKind(int kind);

}  // namespace quorvel::table
