/*
 * Lists an album's music with buttons to add, delete, move, play and stop pieces. RefreshList
 * binds the dialog to an album and refills the rows. setmActiveMusicIndex selects a piece by
 * 1-based position, keeping both the index and the piece, and setButtons enables buttons from that
 * selection. A 200 ms timer locks the list and most buttons while the selected piece plays, and
 * closing the dialog stops both the piece and the timer.
 */
#include "editor/windows/dlgMusic.h"

#include "editor/core/MusicList.h"
#include "editor/core/Profile.h"
#include "editor/windows/ApplyLanguage.h"
#include "editor/windows/EditorIcons.h"
#include "model/clsAlbum.h"
#include "model/colMusic.h"
#include "util/ProgramFolder.h"
#include "util/QuoralisError.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr QSize kButtonSize{495 / 15, 435 / 15};

} // namespace

dlgMusic::dlgMusic(QWidget* owner, Prompts prompts) : QDialog(owner), m_prompts(std::move(prompts)) {
    setObjectName(QStringLiteral("dlgMusic"));
    setWindowTitle(QStringLiteral("Music List"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    if (owner) setWindowIcon(owner->windowIcon());
    auto* layout = new QHBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("Lst"));
    layout->addWidget(m_list, 1);
    auto* buttons = new QGridLayout;
    // Each button's slot in m_cmd is the number it is created with; slot 0 is Exit.
    m_cmd[3] = PictureButton(this, 3, QStringLiteral("new"), QStringLiteral("Add"), kButtonSize);
    m_cmd[4] = PictureButton(this, 4, QStringLiteral("Delete"), QStringLiteral("Delete"), kButtonSize);
    m_cmd[1] = PictureButton(this, 1, QStringLiteral("up"), QStringLiteral("Move Up"), kButtonSize);
    m_cmd[2] = PictureButton(this, 2, QStringLiteral("down"), QStringLiteral("Move Down"), kButtonSize);
    m_cmd[5] = PictureButton(this, 5, QStringLiteral("run"), QStringLiteral("Run"), kButtonSize);
    m_cmd[6] = PictureButton(this, 6, QStringLiteral("stop"), QStringLiteral("Stop"), kButtonSize);
    auto* exit = new QPushButton(QStringLiteral("&Exit"), this);
    exit->setObjectName(QStringLiteral("cmd(0)"));
    m_cmd[0] = exit;
    buttons->addWidget(m_cmd[3], 0, 0);
    buttons->addWidget(m_cmd[4], 0, 1);
    buttons->addWidget(m_cmd[1], 1, 0);
    buttons->addWidget(m_cmd[2], 1, 1);
    buttons->addWidget(m_cmd[5], 2, 0);
    buttons->addWidget(m_cmd[6], 2, 1);
    buttons->setRowStretch(3, 1);
    buttons->addWidget(exit, 4, 0, 1, 2);
    layout->addLayout(buttons);
    connect(m_cmd[3], &QAbstractButton::clicked, this, &dlgMusic::Add);
    connect(m_cmd[4], &QAbstractButton::clicked, this, &dlgMusic::Delete);
    connect(m_cmd[1], &QAbstractButton::clicked, this, &dlgMusic::MoveUp);
    connect(m_cmd[2], &QAbstractButton::clicked, this, &dlgMusic::MoveDown);
    connect(m_cmd[5], &QAbstractButton::clicked, this, &dlgMusic::Run);
    connect(m_cmd[6], &QAbstractButton::clicked, this, &dlgMusic::Stop);
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    // List rows count from 0 and music positions from 1, so clicking row 2 selects piece 3.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (m_album && m_album->colMusic() && m_album->colMusic()->Count() > 0)
            setmActiveMusicIndex(m_list->row(item) + 1);
    });
    m_timer = new QTimer(this);
    m_timer->setInterval(200);
    connect(m_timer, &QTimer::timeout, this, &dlgMusic::timerTick);
    m_timer->start();
    ApplyLanguage(this);
    resize(QSize(5070 / 15, 3120 / 15).expandedTo(sizeHint()));
    // Before any album is bound, nothing is selected, so only Add and Exit start enabled.
    setButtons();
}

dlgMusic::~dlgMusic() = default;

// Out-of-range indexes give nullptr rather than reading past the array.
QAbstractButton* dlgMusic::cmd(int index) const {
    return index >= 0 && index < int(m_cmd.size()) ? m_cmd[std::size_t(index)] : nullptr;
}

void dlgMusic::RefreshList(clsAlbum& album) {
    m_album = &album;
    m_list->clear();
    m_list->addItems(MusicListRows(album));
    // The dialog's own selection is left alone; callers follow with setmActiveMusicIndex to bring
    // it back in line.
    m_list->clearSelection();
}

void dlgMusic::setmActiveMusicIndex(int value) {
    m_active = value;
    const int count = m_album && m_album->colMusic() ? m_album->colMusic()->Count() : 0;
    // Any position outside 1 to count, such as 0, clears the selected piece, which disables the
    // selection buttons.
    m_music = value >= 1 && value <= count ? m_album->colMusic()->Item(value) : nullptr;
    if (m_music) m_list->setCurrentRow(value - 1);
    setButtons();
}

void dlgMusic::setButtons() {
    const int count = m_album && m_album->colMusic() ? m_album->colMusic()->Count() : 0;
    const bool selected = m_music != nullptr;
    // With three pieces, piece 1 cannot move up and piece 3 cannot move down.
    m_cmd[1]->setEnabled(selected && m_active > 1);
    m_cmd[2]->setEnabled(selected && m_active < count);
    for (int i : {4, 5, 6})
        m_cmd[std::size_t(i)]->setEnabled(selected);
}

void dlgMusic::Add() {
    if (!m_album) return;
    const QString start =
        GB::ReadProfile(QStringLiteral("AlbumMusic_Form"), QStringLiteral("FilePath"), programFolder());
    const QStringList files = m_prompts.chooseMusicFiles ? m_prompts.chooseMusicFiles(this, start) : QStringList();
    // A cancelled chooser returns an empty list, which changes nothing.
    if (files.isEmpty() || files.first().trimmed().isEmpty()) return;
    // The first file's folder, with a trailing slash, becomes the next starting folder.
    GB::WriteProfile(QStringLiteral("AlbumMusic_Form"), QStringLiteral("FilePath"),
                     QFileInfo(files.first()).absolutePath() + u'/');
    AddMusicFiles(*m_album, files);
    RefreshList(*m_album);
}

void dlgMusic::Delete() {
    if (!m_album || !m_music) return;
    // The piece is stopped before it leaves the album.
    Stop();
    RemoveMusic(*m_album, m_active);
    RefreshList(*m_album);
    setmActiveMusicIndex(0);
}

void dlgMusic::MoveUp() {
    if (!m_album || !m_music || m_active < 2) return;
    // The selection follows the moved piece to the position MoveMusic reports.
    const int reached = MoveMusic(*m_album, m_active, m_active - 1);
    RefreshList(*m_album);
    setmActiveMusicIndex(reached);
}

void dlgMusic::MoveDown() {
    if (!m_album || !m_music || !m_album->colMusic() || m_active >= m_album->colMusic()->Count()) return;
    const int reached = MoveMusic(*m_album, m_active, m_active + 1);
    RefreshList(*m_album);
    setmActiveMusicIndex(reached);
}

void dlgMusic::Run() {
    if (!m_album || !m_music) return;
    m_music->setAlbumPath(m_album->SavePath());
    QString problem;
    try {
        // Errors thrown by playback are caught as QuoralisError, so a failing piece never escapes
        // the click handler.
        m_music->MusicPlay();
        // A MIDI or WAV device that could not open reads ended at the first question.
        if (m_music->Status() != enumStatus::Playing) problem = QStringLiteral("it could not be opened");
    } catch (const QuoralisError& e) {
        problem = e.description();
    }
    // The list goes on; the user learns why nothing is heard.
    if (!problem.isEmpty() && m_prompts.showMessage)
        m_prompts.showMessage(this, windowTitle(),
                              QStringLiteral("The music file \"%1\" cannot be played: %2")
                                  .arg(m_music->MusicFileName(), problem));
}

void dlgMusic::Stop() {
    // Only a playing or paused piece is stopped; stopping anything else does nothing.
    if (!m_music) return;
    const enumStatus status = m_music->Status();
    if (status == enumStatus::Playing || status == enumStatus::PausePlay) m_music->MusicStop();
}

void dlgMusic::timerTick() {
    // With nothing selected, the buttons keep what setButtons last set; m_inTick stops a nested
    // tick.
    if (m_inTick || !m_music) return;
    m_inTick = true;
    // While a piece plays, Stop and Exit are all the user can press.
    const bool playing = m_music->Status() == enumStatus::Playing;
    m_list->setEnabled(!playing);
    // Once playing ends, the next tick enables these again.
    for (int i : {1, 2, 3, 4, 5})
        m_cmd[std::size_t(i)]->setEnabled(!playing);
    m_cmd[6]->setEnabled(playing);
    m_inTick = false;
}

void dlgMusic::done(int result) {
    // done handles accept, reject and the close button alike, so any way out stops the music.
    Stop();
    m_timer->stop();
    m_list->clear();
    QDialog::done(result);
}
