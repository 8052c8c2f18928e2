#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <memory>

class AlbumRecording;
class PlayerSession;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// The AVI recorder window of mode 2: frame size and still time, Start and Stop, the elapsed
// time, and the preview of every recorded frame. The recording itself is AlbumRecording;
// this window only paces it on a timer and shows how far it is.
class frmProcess : public QWidget {
    Q_OBJECT
public:
    explicit frmProcess(PlayerSession& session, QWidget* parent = nullptr);
    ~frmProcess() override;

    QString AviFile;
    // Unattended: failures go to standard error instead of a message box.
    bool unattended = false;

    // The process exit status the run earned: 0 once the whole file was written.
    int exitStatus() const { return m_exitStatus; }
    bool isRecording() const;

public slots:
    void cmdStart_Click();
    // Asks first; `confirmed` skips the question.
    void cmdStop_Click(bool confirmed = false);

signals:
    void recordingEnded(int exitStatus);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void tmrVCDCaiYang_Timer();
    void Timer1_Timer();
    void endRecording();

    PlayerSession& m_session;
    QLabel* picView;
    QGroupBox* Frame2;
    QLineEdit* txtKeepStatic;
    QCheckBox* chkNeedNotMovie;
    QLineEdit* txtW;
    QLineEdit* txtH;
    QPushButton* cmdStart;
    QPushButton* cmdStop;
    QLabel* lblTime;
    QLabel* lblStop; // lbl(4): the stop question
    QProgressBar* barProgress;
    QTimer Timer1;
    QTimer tmrVCDCaiYang;
    QElapsedTimer m_started;
    std::unique_ptr<AlbumRecording> m_recording;
    int m_exitStatus = 1;
    bool m_mayClose = false;
    bool m_inTick = false;
};
