/*
 * Builds the recorder dialog: a black preview, frame size and still-time fields, Start/Stop, a
 * progress bar and an elapsed-time label. Start freezes the fields, creates the AlbumRecording and
 * drives it with a zero-interval timer that calls step() and shows the preview and slide count
 * until step() returns false. A one-second timer updates the elapsed time meanwhile. Stop, after a
 * confirmation unless the caller confirmed, stops the recording. Both ends go through
 * endRecording, which sets the exit status, reports the outcome, emits recordingEnded and closes
 * the window, which refuses to close before then.
 */
#include "player/windows/frmProcess.h"

#include "player/core/AlbumRecording.h"
#include "player/core/PlayerSession.h"
#include "player/core/StopTime.h"
#include "player/windows/ApplyCaptions.h"
#include "util/LeadingNumber.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

// The index becomes part of the control name with the "lbl" prefix; 4 is the one the stop question
// uses.
QLabel* label(QWidget* parent, const char* text, int index) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    setControlName(l, "lbl", index);
    return l;
}

// A value outside the allowed frame size is clamped by the caller, not here.
int numberIn(const QLineEdit* box) {
    return int(leadingNumber(box->text()));
}

} // namespace

frmProcess::frmProcess(PlayerSession& session, QWidget* parent)
    : QWidget(parent, Qt::Dialog), m_session(session) {
    setObjectName("frmProcess");
    setWindowTitle("Export Avi (VCD Source File)");
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    picView = new QLabel(this);
    setControlName(picView, "picView");
    // Start later resizes the preview to the chosen frame size.
    picView->setFixedSize(357, 289); // 5355 x 4335 twips
    picView->setAlignment(Qt::AlignCenter);
    picView->setStyleSheet("background: black");

    Frame2 = new QGroupBox(this);
    setControlName(Frame2, "Frame2");
    txtKeepStatic = new QLineEdit(Frame2);
    setControlName(txtKeepStatic, "txtKeepStatic");
    chkNeedNotMovie = new QCheckBox("Static Picture", Frame2);
    setControlName(chkNeedNotMovie, "chkNeedNotMovie");
    txtW = new QLineEdit("352", Frame2);
    setControlName(txtW, "txtW");
    txtH = new QLineEdit("288", Frame2);
    setControlName(txtH, "txtH");
    cmdStart = new QPushButton("Start", Frame2);
    setControlName(cmdStart, "cmdStart");
    cmdStop = new QPushButton("Stop", Frame2);
    setControlName(cmdStop, "cmdStop");
    cmdStop->setEnabled(false);
    lblTime = new QLabel(Frame2);
    setControlName(lblTime, "lblTime");
    barProgress = new QProgressBar(Frame2);
    setControlName(barProgress, "barProgress");
    barProgress->setValue(0);
    lblStop = label(this, "Are you sure to stop?", 4);
    lblStop->hide();

    auto* grid = new QGridLayout(Frame2);
    grid->addWidget(label(Frame2, "Static Time(s):", 0), 0, 0);
    grid->addWidget(txtKeepStatic, 0, 1);
    grid->addWidget(chkNeedNotMovie, 0, 2, 1, 2);
    grid->addWidget(label(Frame2, "W:", 1), 1, 0);
    grid->addWidget(txtW, 1, 1);
    grid->addWidget(label(Frame2, "H:", 2), 1, 2);
    grid->addWidget(txtH, 1, 3);
    grid->addWidget(label(Frame2, "VCD standard: width=352 and Height=288", 3), 2, 0, 1, 4);
    grid->addWidget(barProgress, 3, 0, 1, 4);
    grid->addWidget(lblTime, 4, 0, 1, 2);
    grid->addWidget(cmdStart, 4, 2);
    grid->addWidget(cmdStop, 4, 3);

    auto* layout = new QVBoxLayout(this);
    // A fixed-size layout makes the window follow the preview when Start resizes it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(picView, 0, Qt::AlignHCenter);
    layout->addWidget(Frame2);

    ApplyCaptions(this, session);
    txtKeepStatic->setText(session.ReadProfileValue(stoptime::kSection, stoptime::kKey,
                                                    QString::number(stoptime::kShowDefaultSeconds)));

    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &frmProcess::Timer1_Timer);
    // With an interval of 0, the timer fires whenever the event loop is idle, so recording runs
    // flat out while the window keeps repainting and taking clicks.
    tmrVCDCaiYang.setInterval(0);
    connect(&tmrVCDCaiYang, &QTimer::timeout, this, &frmProcess::tmrVCDCaiYang_Timer);
    connect(cmdStart, &QPushButton::clicked, this, &frmProcess::cmdStart_Click);
    connect(cmdStop, &QPushButton::clicked, this, [this] { cmdStop_Click(false); });
}

frmProcess::~frmProcess() = default;

bool frmProcess::isRecording() const {
    return m_recording && !m_recording->finished();
}

void frmProcess::cmdStart_Click() {
    // m_recording is never reset, so a finished or stopped recording also blocks a second Start.
    if (m_recording) return; // a recording cannot be restarted in the same run
    // A value of 0 or less becomes 1, and one above 4096 becomes 4096.
    const QSize frame(std::clamp(numberIn(txtW), 1, 4096), std::clamp(numberIn(txtH), 1, 4096));
    picView->setFixedSize(frame);
    m_session.WriteProfileValue(stoptime::kSection, stoptime::kKey, txtKeepStatic->text());

    m_started.start();
    Timer1.start();
    for (QWidget* w : std::initializer_list<QWidget*>{txtKeepStatic, txtH, txtW, chkNeedNotMovie, cmdStart})
        w->setEnabled(false);
    cmdStop->setEnabled(true);

    RecordingSettings settings;
    settings.frameSize = frame;
    settings.stillSeconds = m_session.stopTimeSeconds(stoptime::kRecordDefaultSeconds);
    settings.staticPicture = chkNeedNotMovie->isChecked();
    m_recording = std::make_unique<AlbumRecording>(m_session, AviFile, settings);
    barProgress->setRange(0, m_recording->slidesTotal());
    tmrVCDCaiYang.start();
}

void frmProcess::tmrVCDCaiYang_Timer() {
    // This keeps a tick from starting while another is still inside step(), and does nothing
    // before Start.
    if (m_inTick || !m_recording) return;
    m_inTick = true;
    const bool more = m_recording->step();
    picView->setPixmap(QPixmap::fromImage(m_recording->preview()));
    barProgress->setValue(m_recording->slidesDone());
    m_inTick = false;
    if (!more) endRecording();
}

void frmProcess::Timer1_Timer() {
    const qint64 s = m_started.elapsed() / 1000;
    // For example, 3725 s shows as "1:2:5"; the parts are not zero-padded.
    const qint64 h = s / 3600, m = (s - h * 3600) / 60, r = s - h * 3600 - m * 60;
    lblTime->setText(QStringLiteral("%1:%2:%3").arg(h).arg(m).arg(r));
}

void frmProcess::cmdStop_Click(bool confirmed) {
    if (!isRecording()) return;
    if (!confirmed) {
        QMessageBox box(QMessageBox::Information, windowTitle(), lblStop->text(),
                        QMessageBox::Ok | QMessageBox::Cancel, this);
        box.setDefaultButton(QMessageBox::Cancel);
        // The modal question keeps the timers running, so the recording may end while it is open;
        // isRecording() is checked again so a finished run is not stopped twice.
        if (box.exec() != QMessageBox::Ok || !isRecording()) return;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{txtKeepStatic, txtH, txtW, chkNeedNotMovie})
        w->setEnabled(true);
    // Start stays disabled, since a recording cannot be restarted in the same run.
    cmdStart->setEnabled(false);
    cmdStop->setEnabled(false);
    m_recording->stop();
    endRecording();
}

void frmProcess::endRecording() {
    tmrVCDCaiYang.stop();
    Timer1.stop();
    // The elapsed-time label is updated one last time, so it shows the final time after Timer1
    // stops.
    Timer1_Timer();
    cmdStop->setEnabled(false);
    m_exitStatus = m_recording->ok() ? 0 : 1;
    if (!m_recording->ok()) {
        // Reported once; the recording has ended with it.
        const QString error = m_recording->error().isEmpty()
                                  ? QStringLiteral("The AVI file %1 could not be written.").arg(AviFile)
                                  : m_recording->error();
        if (unattended)
            QTextStream(stderr) << "vistaro: " << error << '\n';
        else
            QMessageBox::warning(this, windowTitle(), error);
    } else if (unattended) {
        // An unattended success prints the file and its frame count on standard output.
        QTextStream(stdout) << AviFile << ": " << m_recording->framesWritten() << " frames\n";
    }
    if (const QString missing = m_recording->missingText(); !missing.isEmpty())
        QTextStream(stderr) << "vistaro: " << AviFile << ": " << missing << '\n';
    // This is set before close() so that closeEvent accepts it.
    m_mayClose = true;
    emit recordingEnded(m_exitStatus);
    close();
}

void frmProcess::closeEvent(QCloseEvent* event) {
    // The recorder closes only with the program.
    if (m_mayClose)
        event->accept();
    else
        event->ignore();
}
