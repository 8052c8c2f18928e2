/*
 * Shows a "Tip of the Day" dialog. create returns nullptr unless the ShowTips number is non-zero,
 * and otherwise builds the dialog on the given tips file, or on shippedFile's TIPOFDAY.TXT when no
 * file is given. The constructor builds the panel and the buttons, applies the language, and then
 * loads the file. Each line of the file becomes a tip, and nextTip shows a random one. A file that
 * cannot be opened leaves a fixed message in the tip label instead. The check box writes ShowTips
 * as soon as it is clicked, not when OK is pressed.
 */
#include "editor/windows/frmTip.h"

#include "editor/core/Profile.h"
#include "editor/windows/ApplyLanguage.h"
#include "util/LeadingNumber.h"
#include "util/ProgramFolder.h"

#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTextStream>
#include <cstdint>

namespace {

// The number at the start of the setting, taken as a 32-bit integer; none counts as 0.
bool tipsSwitchedOn() {
    const std::int64_t value = leadingNumber(
        GB::ReadProfile(QStringLiteral("Current"), QStringLiteral("ShowTips"), QStringLiteral("1")));
    return std::int32_t(value) != 0;
}

} // namespace

frmTip* frmTip::create(QWidget* owner, const QString& tipsFile) {
    if (!tipsSwitchedOn()) return nullptr;
    return new frmTip(owner,
                      tipsFile.isEmpty() ? shippedFile(QStringLiteral("TIPOFDAY.TXT")) : tipsFile);
}

frmTip::frmTip(QWidget* owner, const QString& tipsFile) : QDialog(owner) {
    setObjectName(QStringLiteral("frmTip"));
    // The dialog frees itself on close, so a caller that owns it some other way, such as a
    // unique_ptr, must turn this off first.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tip of the Day"));
    // Integer division gives 361 by 221 pixels.
    resize(5415 / 15, 3315 / 15);
    auto* layout = new QVBoxLayout(this);
    auto* panel = new QWidget(this);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(white);
    auto* panelLayout = new QVBoxLayout(panel);
    auto* title = new QLabel(QStringLiteral("Did you know..."), panel);
    title->setObjectName(QStringLiteral("lblTipTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    m_tip = new QLabel(panel);
    m_tip->setObjectName(QStringLiteral("lblTipText"));
    m_tip->setWordWrap(true);
    m_tip->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    panelLayout->addWidget(title);
    // A stretch factor of 1 lets the tip text take all the spare height of the panel.
    panelLayout->addWidget(m_tip, 1);
    layout->addWidget(panel, 1);
    auto* row = new QHBoxLayout;
    m_check = new QCheckBox(QStringLiteral("&Show Tips at Startup"), this);
    m_check->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    // It starts checked because create only builds the dialog when tips are on.
    m_check->setChecked(true);
    auto* next = new QPushButton(QStringLiteral("&Next Tip"), this);
    next->setObjectName(QStringLiteral("cmdNextTip"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    row->addWidget(m_check);
    row->addStretch();
    row->addWidget(next);
    row->addWidget(ok);
    layout->addLayout(row);
    // clicked fires only on user clicks or click(), not on setChecked, so the startup
    // setChecked(true) writes nothing.
    connect(m_check, &QCheckBox::clicked, this, [](bool on) {
        GB::WriteProfile(QStringLiteral("Current"), QStringLiteral("ShowTips"),
                         on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(next, &QPushButton::clicked, this, &frmTip::nextTip);
    connect(ok, &QPushButton::clicked, this, &QDialog::close);
    // This runs before the tip text is set, so the tip or the missing-file message is what ends up
    // in lblTipText.
    ApplyLanguage(this);
    if (!loadTips(tipsFile))
        m_tip->setText(
            QStringLiteral("That the TIPOFDAY.TXT file was not found? \r\n\r\nCreate a text file named "
                           "TIPOFDAY.TXT using NotePad with 1 tip per line. Then place it in the same "
                           "directory as the application. "));
}

bool frmTip::loadTips(const QString& path) {
    QFile file(path);
    // An empty path or a failed open returns false, and the constructor then shows the
    // missing-file message.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QTextStream in(&file);
    while (!in.atEnd())
        m_tips << in.readLine();
    // An empty but readable file leaves m_tips empty, so the label stays blank and no missing-file
    // message appears.
    nextTip();
    return true;
}

void frmTip::nextTip() {
    if (m_tips.isEmpty()) return;
    // bounded(n) picks an index from 0 to n-1, so "Next Tip" can show the same tip again.
    m_tip->setText(m_tips[QRandomGenerator::global()->bounded(int(m_tips.size()))]);
}

QString frmTip::tipText() const {
    return m_tip->text();
}
