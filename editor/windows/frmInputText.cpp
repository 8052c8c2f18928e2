/*
 * Edits a text object's look. setLook loads a TextLook into the text box's font and palette and
 * into the three colour slots. The font, colour and macro controls then change those in place, and
 * look() builds a new TextLook from them. Colours are held as QColor and converted to and from
 * integers with red in the low byte. Line ends are converted between the album's CR LF and the
 * box's line feeds. OK sets the flag that bolOk reports.
 */
#include "editor/windows/frmInputText.h"

#include "editor/windows/ApplyLanguage.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

namespace {

// Red is the low byte, then green, then blue; any higher byte is ignored: 255 gives pure red,
// 65280 pure green.
QColor fromColorRef(qint32 value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

qint32 toColorRef(const QColor& colour) {
    // Red 1, green 2, blue 3 packs to 1 + 512 + 196608 = 197121.
    return qint32(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

// The album keeps lines ended by CR LF; the text box by line feeds.
QString boxText(const QString& albumText) {
    // A lone CR in the album text stays as it is.
    QString text = albumText;
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

QString albumText(const QString& boxText) {
    QString text = boxText;
    // "a\nb" becomes "a\r\nb".
    return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

// The font dialog offers sizes from 6 to 80 points.
constexpr double kSmallestPoints = 6;
constexpr double kLargestPoints = 80;

} // namespace

frmInputText::frmInputText(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmInputText"));
    setWindowTitle(QStringLiteral("Edit Text"));
    // A fixed dialog: a title and a close button, nothing to minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (owner) setWindowIcon(owner->windowIcon());

    // Five captions for the five labels; the two headings are hidden and serve only as the text
    // that init passes with the macro entries.
    const char* const captions[] = {"Please input text string:", "Insert Macro",
                                    "===Field Property===", "===Album Property===",
                                    "Note: If MaskColor=BackColor then background would be transparent. If "
                                    "MaskColor=ForeColor then text string would be transparent. "};
    for (int i = 0; i < int(m_lbl.size()); ++i) {
        m_lbl[std::size_t(i)] = new QLabel(QString::fromLatin1(captions[i]), this);
        m_lbl[std::size_t(i)]->setObjectName(QStringLiteral("lbl(%1)").arg(i));
    }
    m_lbl[2]->hide();
    m_lbl[3]->hide();
    m_lbl[4]->setWordWrap(true);
    QPalette grey = m_lbl[4]->palette();
    grey.setColor(QPalette::WindowText, Qt::darkGray);
    m_lbl[4]->setPalette(grey);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("txtInput"));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lbl[0]->setBuddy(m_text);

    m_macros = new QListWidget(this);
    m_macros->setObjectName(QStringLiteral("L"));
    m_lbl[1]->setBuddy(m_macros);
    connect(m_macros, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { InsertMacro(item->text()); });

    const char* const buttons[] = {"&Font", "&OK", "&Cancel", "Fore Color", "Back Color", "Mask Color"};
    for (int i = 0; i < int(m_cmd.size()); ++i) {
        m_cmd[std::size_t(i)] = new QPushButton(QString::fromLatin1(buttons[i]), this);
        m_cmd[std::size_t(i)]->setObjectName(QStringLiteral("cmd(%1)").arg(i));
        // No button takes Enter by itself, so Enter presses only OK, the default.
        m_cmd[std::size_t(i)]->setAutoDefault(false);
    }
    m_cmd[1]->setDefault(true);
    connect(m_cmd[0], &QPushButton::clicked, this, &frmInputText::pickFont);
    connect(m_cmd[1], &QPushButton::clicked, this, &frmInputText::accept);
    connect(m_cmd[2], &QPushButton::clicked, this, &frmInputText::reject);
    // Each colour button passes its own index, which is also its slot in m_colors.
    for (int i : {3, 4, 5})
        connect(m_cmd[std::size_t(i)], &QPushButton::clicked, this, [this, i] { pickColor(i); });

    m_placeOnAll = new QCheckBox(
        QStringLiteral("Placed it on layer \"Top Layer\" of all photo in current category"), this);
    m_placeOnAll->setObjectName(QStringLiteral("chk"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_lbl[0], 0, 0);
    layout->addWidget(m_lbl[1], 0, 1);
    layout->addWidget(m_text, 1, 0);
    layout->addWidget(m_macros, 1, 1);
    auto* looks = new QHBoxLayout;
    for (int i : {0, 3, 4, 5})
        looks->addWidget(m_cmd[std::size_t(i)]);
    looks->addStretch(1);
    layout->addLayout(looks, 2, 0);
    auto* closing = new QHBoxLayout;
    closing->addStretch(1);
    closing->addWidget(m_cmd[1]);
    closing->addWidget(m_cmd[2]);
    layout->addLayout(closing, 2, 1);
    layout->addWidget(m_placeOnAll, 3, 0, 1, 2);
    layout->addWidget(m_lbl[4], 4, 0, 1, 2);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);
    m_text->setMinimumSize(380, 220);
    m_macros->setMinimumWidth(190);

    // The toolkit's dialog reports a cancel through `ok`, which becomes an empty result.
    chooseFont = [](QWidget* parent, const QFont& start) -> std::optional<QFont> {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, start, parent);
        return ok ? std::optional<QFont>(font) : std::nullopt;
    };
    chooseColor = [](QWidget* parent, const QColor& start) -> std::optional<QColor> {
        // A cancelled colour dialog returns an invalid colour, which becomes an empty result.
        const QColor colour = QColorDialog::getColor(start, parent);
        return colour.isValid() ? std::optional<QColor>(colour) : std::nullopt;
    };

    // Black on white until setLook gives other colours; slots 0 to 2 are never used.
    m_colors[3] = Qt::black;
    m_colors[4] = Qt::white;
    m_colors[5] = Qt::white;
    ApplyLanguage(this);
    // The note is only wrapped to the width the rest of the dialog needs.
    m_lbl[4]->setMinimumWidth(m_lbl[4]->fontMetrics().averageCharWidth() * 60);
    setFixedSize(sizeHint());
    showColors();
}

// Out of range gives a null pointer, not a crash.
QLabel* frmInputText::lbl(int index) const {
    return index >= 0 && index < int(m_lbl.size()) ? m_lbl[std::size_t(index)] : nullptr;
}

QPushButton* frmInputText::cmd(int index) const {
    return index >= 0 && index < int(m_cmd.size()) ? m_cmd[std::size_t(index)] : nullptr;
}

QColor frmInputText::buttonColor(int index) const {
    // Only 3 to 5 hold colours; any other index gives an invalid QColor.
    return index >= 3 && index <= 5 ? m_colors[std::size_t(index)] : QColor();
}

void frmInputText::init(const clsAlbum& album, const clsCategory* category) {
    m_macros->clear();
    // Cleared first, so calling init again does not duplicate the list.
    m_macros->addItems(TextMacroEntries(album, category, m_lbl[2]->text(), m_lbl[3]->text()));
}

void frmInputText::setLook(const TextLook& look) {
    // Bold first: the weight comes after it and decides.
    QFont font = m_text->font();
    font.setBold(look.bold);
    if (!look.fontName.isEmpty()) font.setFamily(look.fontName);
    font.setItalic(look.italic);
    if (look.originSize > 0) font.setPointSizeF(look.originSize);
    font.setStrikeOut(look.strikethrough);
    font.setUnderline(look.underline);
    if (look.weight > 0) font.setWeight(QFont::Weight(std::clamp(look.weight, 1, 1000)));
    m_text->setFont(font);
    // The charset is not shown anywhere; it is only kept so that look() hands it back unchanged.
    m_charset = look.charset;
    m_text->setPlainText(boxText(look.text));
    m_colors[3] = fromColorRef(look.fontColor);
    m_colors[4] = fromColorRef(look.backColor);
    m_colors[5] = fromColorRef(look.maskColor);
    showColors();
}

TextLook frmInputText::look() const {
    TextLook look;
    const QFont font = m_text->font();
    look.text = albumText(m_text->toPlainText());
    look.fontName = font.family();
    // The box's point size is turned back into the album's size unit.
    look.originSize = OriginSizeFromPoints(font.pointSizeF());
    look.bold = font.bold();
    look.italic = font.italic();
    look.underline = font.underline();
    look.strikethrough = font.strikeOut();
    look.charset = m_charset;
    look.weight = font.weight();
    look.fontColor = toColorRef(m_colors[3]);
    look.backColor = toColorRef(m_colors[4]);
    look.maskColor = toColorRef(m_colors[5]);
    return look;
}

bool frmInputText::placeOnAll() const {
    // A disabled switch counts as off even while it is still checked.
    return m_placeOnAll->isEnabled() && m_placeOnAll->isChecked();
}

void frmInputText::setPlaceOnAllEnabled(bool enabled) {
    m_placeOnAll->setEnabled(enabled);
}

void frmInputText::InsertMacro(const QString& entry) {
    // Entries that are not macros, such as the headings, are ignored.
    if (!isTextMacro(entry)) return;
    m_text->setFocus();
    // Goes in at the caret, after focus has returned from the list.
    m_text->insertPlainText(entry);
}

void frmInputText::accept() {
    // Set before the base call, so bolOk is already true for anything that runs when the dialog
    // finishes.
    m_ok = true;
    QDialog::accept();
}

void frmInputText::reject() {
    m_ok = false;
    QDialog::reject();
}

void frmInputText::pickFont() {
    // The guard stops a second chooser from opening while one is already open.
    if (m_choosing || !chooseFont) return;
    m_choosing = true;
    const std::optional<QFont> chosen = chooseFont(this, m_text->font());
    m_choosing = false;
    if (!chosen) return;
    QFont font = m_text->font();
    font.setFamily(chosen->family());
    // The size is kept between 6 and 80: 4 becomes 6 and 96 becomes 80. A font with no point size
    // (-1) keeps the current size, which is then clamped too.
    font.setPointSizeF(std::clamp(chosen->pointSizeF() > 0 ? chosen->pointSizeF() : font.pointSizeF(),
                                  kSmallestPoints, kLargestPoints));
    // Only these parts are copied from the chosen font; the rest of the box's font stays.
    font.setWeight(chosen->weight());
    font.setItalic(chosen->italic());
    font.setUnderline(chosen->underline());
    font.setStrikeOut(chosen->strikeOut());
    m_text->setFont(font);
}

void frmInputText::pickColor(int index) {
    if (m_choosing || !chooseColor) return;
    m_choosing = true;
    const std::optional<QColor> chosen = chooseColor(this, m_colors[std::size_t(index)]);
    m_choosing = false;
    if (!chosen || !chosen->isValid()) return;
    // Stored as RGB, so the colour name and the packed integer come from plain red, green and
    // blue.
    m_colors[std::size_t(index)] = chosen->toRgb();
    showColors();
}

void frmInputText::paintButton(int index) {
    const QColor colour = m_colors[std::size_t(index)];
    // The caption stays readable on any colour.
    const QColor caption = qGray(colour.rgb()) < 128 ? Qt::white : Qt::black;
    m_cmd[std::size_t(index)]->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid #808080; "
                       "border-radius: 2px; padding: 4px 10px; }"
                       "QPushButton:focus { border: 1px dotted %2; }")
            .arg(colour.name(), caption.name()));
}

void frmInputText::showColors() {
    // The mask colour shows only on its button; the box shows the fore and back colours.
    for (int i : {3, 4, 5})
        paintButton(i);
    // The text box shows the text as it will look: fore colour on the back colour.
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::Text, m_colors[3]);
    palette.setColor(QPalette::Base, m_colors[4]);
    m_text->setPalette(palette);
}
