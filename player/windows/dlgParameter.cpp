/*
 * Builds the effect mix dialog from the "Effect" profile section. EffectNumber, defaulting to 5
 * and clamped to 0..100, sets the row count, and row r reads keys suffixed with r + 1. Each row
 * fills three grid rows: name, percent and detail button; then description and slider; then a
 * separator line. Moving any slider recomputes every share with sharesInPercent and writes them to
 * the profile at once. The detail button opens a dlgDetail for that effect, and only the still
 * time waits for OK.
 */
#include "player/windows/dlgParameter.h"

#include "player/core/EffectShares.h"
#include "player/core/PlayerSession.h"
#include "player/core/StopTime.h"
#include "player/windows/ApplyCaptions.h"
#include "player/windows/DigitBox.h"
#include "player/windows/dlgDetail.h"
#include "util/LeadingNumber.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Without setAutoFillBackground the palette's Window colour is not painted behind the label text.
QLabel* rowLabel(QWidget* parent, const char* name, int r, const QString& text, const QString& tip) {
    auto* l = new QLabel(text, parent);
    setControlName(l, name, r);
    l->setToolTip(tip);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(0xD0, 0xE8, 0xFF));
    l->setPalette(p);
    return l;
}

} // namespace

dlgParameter::dlgParameter(PlayerSession& session, QWidget* parent) : QDialog(parent), m_session(session) {
    setObjectName("dlgParameter");
    setWindowTitle(QStringLiteral("参数设置"));
    if (parent) setWindowIcon(parent->windowIcon());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* rows = new QWidget;
    auto* grid = new QGridLayout(rows);
    // A missing key gives 5 rows. A value above 100 gives 100 rows, and a negative one gives none.
    const int n =
        std::clamp(int(leadingNumber(session.ReadProfileValue("Effect", "EffectNumber", "5"))), 0, 100);
    for (int r = 0; r < n; ++r) {
        const QString i = QString::number(r + 1);
        // The lambda captures i by reference, so row 0 reads keys such as "Percent_1".
        auto value = [&](const char* key, const char* def = "") {
            return session.ReadProfileValue("Effect", QString::fromUtf8(key) + i, QString::fromUtf8(def));
        };
        grid->addWidget(
            rowLabel(rows, "lblName", r, session.EffectText("Caption_", r + 1), QStringLiteral("特效名")),
            3 * r, 0);
        auto* percent = rowLabel(rows, "lblPercent", r, value("Percent_") + "%",
                                 QStringLiteral("该特效可能出现的可能性"));
        grid->addWidget(percent, 3 * r, 1);
        lblPercent.append(percent);
        auto* setting = new QPushButton(QStringLiteral("效果参数设置 ... "), rows);
        setControlName(setting, "cmdSetting", r);
        // The first row's button always shows. Later rows show it only when HasDetail_ is exactly
        // "1", so "01" or " 1" hides it.
        setting->setVisible(r == 0 || value("HasDetail_", "0") == "1");
        grid->addWidget(setting, 3 * r, 2);
        grid->addWidget(rowLabel(rows, "lblDescription", r, session.EffectText("Description_", r + 1),
                                 QStringLiteral("描述")),
                        3 * r + 1, 0, 1, 2);
        auto* slider = new QScrollBar(Qt::Horizontal, rows);
        setControlName(slider, "sldAdjust", r);
        slider->setRange(0, 100);
        // A stored weight outside 0..100 is pulled into the slider's range, so "150" shows as 100.
        slider->setValue(int(std::clamp<std::int64_t>(leadingNumber(value("SlideValue_", "0")), 0, 100)));
        grid->addWidget(slider, 3 * r + 1, 2);
        sldAdjust.append(slider);
        auto* line = new QFrame(rows);
        setControlName(line, "Line1", r);
        line->setFrameShape(QFrame::HLine);
        line->setLineWidth(2);
        grid->addWidget(line, 3 * r + 2, 0, 1, 3);

        // This is connected after setValue, so loading the stored weight does not rewrite the
        // profile.
        connect(slider, &QScrollBar::valueChanged, this, [this, r] { sldAdjust_Change(r); });
        connect(setting, &QPushButton::clicked, this, [this, r] {
            // The effect number is 1-based, matching the profile keys.
            auto* detail = new dlgDetail(m_session, r + 1, this);
            detail->show();
            detail->raise();
        });
    }
    // With setWidgetResizable(true) the rows widget takes the viewport's width, and a long effect
    // list scrolls vertically.
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(rows);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);

    auto* bottom = new QHBoxLayout;
    auto* lblstatictime = new QLabel(QStringLiteral("图片保持静止的时间不少于(s):"), this);
    setControlName(lblstatictime, "lblstatictime");
    txtStaticSecond = new DigitBox(true, this);
    setControlName(txtStaticSecond, "txtStaticSecond");
    // The box edits the still time the show and the recorder use.
    txtStaticSecond->setText(session.ReadProfileValue(stoptime::kSection, stoptime::kKey,
                                                      QString::number(stoptime::kShowDefaultSeconds)));
    auto* chkMusic = new QCheckBox(QStringLiteral("音乐打开"), this);
    setControlName(chkMusic, "chkMusic");
    chkMusic->hide();
    auto* ok = new QPushButton(QStringLiteral("确认(&O)"), this);
    setControlName(ok, "OKButton");
    ok->setDefault(true);
    bottom->addWidget(lblstatictime);
    bottom->addWidget(txtStaticSecond);
    bottom->addStretch();
    bottom->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &dlgParameter::OKButton_Click);

    // This must run after every row exists, because it copies row 0's texts onto the later rows.
    applyTexts(rows);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addLayout(bottom);
    // At least 400 pixels wide and as wide as the rows with their texts, tall enough for every
    // row without scrolling, where the screen allows.
    const int bottomHeight = layout->sizeHint().height() - scroll->sizeHint().height();
    // If there is no screen, 1000 x 700 stands in for the available area.
    const QSize screenSize = screen() ? screen()->availableGeometry().size() : QSize(1000, 700);
    const int margins = layout->contentsMargins().left() + layout->contentsMargins().right() +
                        scroll->verticalScrollBar()->sizeHint().width() + 4;
    // For example, rows 520 wide plus 40 of margins on a 1920-wide screen give clamp(560, 400,
    // 1860) = 560. std::max keeps the upper bound from falling below the minimum on a small
    // screen.
    resize(std::clamp(rows->sizeHint().width() + margins, 400, std::max(400, screenSize.width() - 60)),
           std::clamp(rows->sizeHint().height() + bottomHeight, 270, std::max(270, screenSize.height() - 60)));
}

// ApplyCaptions runs first. Then, for each row control name, the row-0 widget's tooltip (and a
// button's text) is copied to every widget of that name, including the row-0 widget itself.
void dlgParameter::applyTexts(QWidget* rows) {
    // Beyond the design, whose texts are fixed: the dialog speaks the profile's language, or
    // the user's where the player carries it. The rows after the first are copies of it and
    // take its texts.
    ApplyCaptions(this, m_session);
    // This finds the widget with the given object name whose "index" property is 0, or returns
    // null.
    const auto first = [rows](const char* name) {
        for (QWidget* w : rows->findChildren<QWidget*>(QString::fromUtf8(name)))
            if (w->property("index").toInt() == 0) return w;
        return static_cast<QWidget*>(nullptr);
    };
    for (const char* name : {"lblName", "lblPercent", "lblDescription", "cmdSetting"}) {
        const QWidget* design = first(name);
        // If there are no rows, or no row-0 widget exists, that name is skipped.
        if (!design) continue;
        for (QWidget* w : rows->findChildren<QWidget*>(QString::fromUtf8(name))) {
            w->setToolTip(design->toolTip());
            if (auto* button = qobject_cast<QPushButton*>(w))
                button->setText(static_cast<const QPushButton*>(design)->text());
        }
    }
}

void dlgParameter::sldAdjust_Change(int r) {
    // setValue inside this handler emits valueChanged again, and this flag makes the nested call
    // return at once.
    if (m_inChange) return;
    m_inChange = true;
    QList<int> values;
    for (QScrollBar* s : sldAdjust)
        values.append(s->value());
    QList<int> shares = sharesInPercent(values);
    if (shares.isEmpty()) {
        // Every weight at 0: this one takes it all.
        sldAdjust[r]->setValue(1);
        values[r] = 1;
        shares = sharesInPercent(values);
    }
    // Every row's share label and Percent_ key are rewritten, not only the moved one.
    for (int j = 0; j < shares.size(); ++j) {
        lblPercent[j]->setText(QString::number(shares[j]) + "%");
        m_session.WriteProfileValue("Effect", "Percent_" + QString::number(j + 1),
                                    QString::number(shares[j]));
    }
    // Only the moved slider's weight is stored, since the others kept their values.
    m_session.WriteProfileValue("Effect", "SlideValue_" + QString::number(r + 1),
                                QString::number(sldAdjust[r]->value()));
    m_inChange = false;
}

void dlgParameter::OKButton_Click() {
    // An empty or blank entry leaves the stored still time unchanged. The effect shares were
    // already written by the sliders.
    const QString seconds = txtStaticSecond->text().trimmed();
    if (!seconds.isEmpty()) m_session.WriteProfileValue(stoptime::kSection, stoptime::kKey, seconds);
    close();
}
