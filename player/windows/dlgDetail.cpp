/*
 * Edits the numeric parameters of one picture effect. The constructor reads the effect's section
 * name from the Effect_N entry of [Effect]. It builds one row per item: a label holding the item's
 * key, a digit-only box holding that key's value in the section, and a separator. It then lets
 * ApplyCaptions relabel the dialog before appending the effect's caption to the title.
 * OKButton_Click writes each row's box text back into the section under the row's label text, then
 * closes the dialog.
 */
#include "player/windows/dlgDetail.h"

#include "player/core/PlayerSession.h"
#include "player/windows/ApplyCaptions.h"
#include "player/windows/DigitBox.h"
#include "util/LeadingNumber.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

dlgDetail::dlgDetail(PlayerSession& session, int lngEffectNum, QWidget* parent)
    : QDialog(parent), m_session(session), m_effectNum(lngEffectNum) {
    setObjectName("dlgDetail");
    // Deleted on close, so the caller must create it with new and drop its pointer once it has
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (parent) setWindowIcon(parent->windowIcon());
    const QString i = QString::number(lngEffectNum);
    m_section = session.ReadProfileValue("Effect", "Effect_" + i, "");
    setWindowTitle(QStringLiteral("特效参数"));

    auto* rows = new QWidget;
    auto* column = new QVBoxLayout(rows);
    // Clamped to 0..100 rows, with "5" as the read's default; the count also sizes the dialog,
    // e.g. 5 rows give a height of 125 + 5*51 = 380, while 12 rows would give 737 and are held to
    // 700.
    const int m =
        std::clamp(int(leadingNumber(session.ReadProfileValue(m_section, "ItemNumbers", "5"))), 0, 100);
    for (int k = 0; k < m; ++k) {
        const QString key = session.ReadProfileValue(m_section, "Item_" + QString::number(k + 1), "");
        auto* item = new QLabel(key, rows);
        // The names lblItem0, lblItem1 and so on let captions address each row, e.g. as
        // lblItem0_Caption.
        setControlName(item, "lblItem", k);
        item->setWordWrap(true);
        // Without auto-fill the label would not paint the Window colour set below.
        item->setAutoFillBackground(true);
        QPalette p = item->palette();
        p.setColor(QPalette::Window, QColor(0xD0, 0xE8, 0xFF));
        item->setPalette(p);
        auto* value = new DigitBox(false, rows);
        setControlName(value, "txtValue", k);
        // An empty key would read the section under an empty name, so that row's box stays empty
        // instead.
        value->setText(key.isEmpty() ? QString() : session.ReadProfileValue(m_section, key, ""));
        auto* line = new QFrame(rows);
        setControlName(line, "Line1", k);
        line->setFrameShape(QFrame::HLine);
        line->setLineWidth(2);
        column->addWidget(item);
        column->addWidget(value);
        column->addWidget(line);
        lblItem.append(item);
        txtValue.append(value);
    }
    column->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(rows);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);

    auto* note = new QLabel(
        QStringLiteral("提示: 这些参数将会改变图片变换效果, 您可以根据您的电脑速度重新设置参数."), this);
    setControlName(note, "lblNote");
    note->setWordWrap(true);
    note->setFrameShape(QFrame::Box);
    note->setStyleSheet("background: #C0FFC0");
    auto* ok = new QPushButton(QStringLiteral("确认(&O)"), this);
    setControlName(ok, "OKButton");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &dlgDetail::OKButton_Click);

    // Beyond the design, whose texts are fixed: the profile's language, or the user's where the
    // player carries it.
    ApplyCaptions(this, session);
    // Appended after ApplyCaptions, so a title taken from Form_Caption also gets the effect's
    // caption.
    setWindowTitle(windowTitle() + "(" + session.EffectText("Caption_", lngEffectNum) + ")");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addWidget(note);
    layout->addWidget(ok, 0, Qt::AlignRight);
    // 7170 x 1875 twips, grown by the rows but never past the screen.
    resize(478, std::min(125 + m * 51, 700));
}

void dlgDetail::OKButton_Click() {
    // A row without key text, or an effect without section, has nowhere to go.
    if (!m_section.trimmed().isEmpty())
        for (int k = 0; k < lblItem.size(); ++k)
            if (!lblItem[k]->text().isEmpty())
                m_session.WriteProfileValue(m_section, lblItem[k]->text(), txtValue[k]->text());
    // With WA_DeleteOnClose, close() also deletes the dialog, so nothing may touch its members
    // after this.
    close();
}
