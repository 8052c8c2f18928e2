/*
 * Runs the shared picture library dialog: a category combo box, a scrolling strip of checkable
 * thumbnail buttons, a preview, four category and picture commands, OK, Cancel and a use switch.
 * Members fill in their own controls and previews through the pure virtual hooks. The constructor
 * lays out the widgets and schedules start, which fills the categories and selects the last used
 * one. Selecting a category runs openCategory, which sets m_folder and refills the strip, and
 * pressing a thumbnail sets strInOutPutSelectedFile and passes the path to memberPressed. OK sets
 * bolOk before accepting, and any rejection clears it.
 */
#include "editor/windows/LibraryDialog.h"

#include "editor/core/AlbumCommands.h"
#include "editor/core/Profile.h"
#include "editor/windows/ApplyLanguage.h"
#include "util/PathResolver.h"
#include "util/ProgramFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Unpacks the low byte as red, the next as green and the third as blue, ignoring the top byte; for
// example 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
QColor colorOfBgr(qint32 bgr) {
    const quint32 v = quint32(bgr);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Packs the other way: red in bits 0–7, green in 8–15, blue in 16–23, top byte zero, so alpha is
// dropped; QColor(0, 128, 255) gives 0x00FF8000.
qint32 bgrOfColor(const QColor& c) {
    return qint32(quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16));
}

LibraryPreview::LibraryPreview(QWidget* parent) : QLabel(parent) {
    // Tracking delivers moves with no button held, so the cursor can follow the Ctrl key while the
    // pointer merely hovers.
    setMouseTracking(true);
}

void LibraryPreview::mouseMoveEvent(QMouseEvent* event) {
    // The picking pointer shows while Ctrl alone is held.
    setCursor(m_picking && event->modifiers() == Qt::ControlModifier ? Qt::CrossCursor : Qt::ArrowCursor);
    QLabel::mouseMoveEvent(event);
}

void LibraryPreview::mouseReleaseEvent(QMouseEvent* event) {
    // Every release is reported, whatever the button or keys; listeners decide from the modifiers
    // whether it is a pick.
    emit released(event->position().toPoint(), event->modifiers());
    QLabel::mouseReleaseEvent(event);
}

namespace {

// Keeps a prompt text as a hidden child label named lbl(index); labelText finds it again by that
// name, so a command shows whatever text the label holds when it runs.
QLabel* hiddenLabel(QWidget* parent, int index, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("lbl(%1)").arg(index));
    label->hide();
    return label;
}

// Gives an empty string when no label of that index exists.
QString labelText(const QWidget* window, int index) {
    const auto* label = window->findChild<QLabel*>(QStringLiteral("lbl(%1)").arg(index));
    return label ? label->text() : QString();
}

// Clears a flag on every way out of a handler.
struct Busy {
    bool& flag;
    explicit Busy(bool& f) : flag(f) { flag = true; }
    ~Busy() { flag = false; }
};

} // namespace

// Lays out a three-column grid: combo box and use switch on row 0, the strip with its bar and the
// preview on row 1, the hint across row 2, and the command column spanning rows 0 and 1 on the
// right. The fixed size constraint keeps the dialog at the size its layout asks for.
LibraryDialog::LibraryDialog(QWidget* parent, const Prompts& prompts, const QString& name,
                             const QString& caption, const QString& useCaption, const QString& hint,
                             const QString& settingsSection)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_prompts(prompts), m_section(settingsSection) {
    setObjectName(name);
    setWindowTitle(caption);
    if (parent) setWindowIcon(parent->window()->windowIcon());

    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_category = new QComboBox(this);
    m_category->setObjectName(QStringLiteral("cboCategory"));
    // The combo box is 20 pixels wider than a thumbnail button, 170 for a 150-wide button.
    m_category->setMinimumWidth(kButtonSize.width() + 20);
    layout->addWidget(m_category, 0, 0);

    auto* stripBox = new QHBoxLayout;
    stripBox->setSpacing(0);
    m_strip = new QWidget(this);
    m_strip->setObjectName(QStringLiteral("P"));
    // The strip is one button wide and as tall as the preview, 150 by 300, so about 2.7 buttons of
    // 112 show at once and the rest are reached through the bar.
    m_strip->setFixedSize(kButtonSize.width(), kPreviewSize.height());
    m_strip->setStyleSheet(QStringLiteral("QWidget#P { background: #808080; }"));
    m_strip->setAttribute(Qt::WA_StyledBackground);
    // The filter passes wheel events over the strip's background on to the scroll bar.
    m_strip->installEventFilter(this);
    m_bar = new QScrollBar(Qt::Vertical, this);
    m_bar->setObjectName(QStringLiteral("V"));
    m_bar->setFixedHeight(kPreviewSize.height());
    stripBox->addWidget(m_strip);
    stripBox->addWidget(m_bar);
    layout->addLayout(stripBox, 1, 0);

    m_preview = new LibraryPreview(this);
    m_preview->setObjectName(QStringLiteral("pic"));
    m_preview->setFixedSize(kPreviewSize);
    m_preview->setFrameShape(QFrame::Panel);
    m_preview->setFrameShadow(QFrame::Sunken);
    m_preview->setLineWidth(0);
    layout->addWidget(m_preview, 1, 1);

    auto* side = new QVBoxLayout;
    m_memberArea = new QVBoxLayout;
    side->addLayout(m_memberArea);
    side->addStretch();
    const char* commands[] = {"Add Category", "Delete Category", "Add Picture", "Delete Picture"};
    for (int i = 0; i < 4; ++i) {
        m_cmd[std::size_t(i)] = new QPushButton(QString::fromLatin1(commands[i]), this);
        m_cmd[std::size_t(i)]->setObjectName(QStringLiteral("cmd(%1)").arg(i));
        m_cmd[std::size_t(i)]->setAutoDefault(false);
        side->addWidget(m_cmd[std::size_t(i)]);
    }
    side->addSpacing(12);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_cancel->setAutoDefault(false);
    side->addWidget(m_ok);
    side->addWidget(m_cancel);
    layout->addLayout(side, 0, 2, 2, 1);

    m_chk = new QCheckBox(useCaption, this);
    m_chk->setObjectName(QStringLiteral("chk"));
    m_chk->setChecked(true);
    layout->addWidget(m_chk, 0, 1);
    auto* hintLabel = new QLabel(hint, this);
    hintLabel->setObjectName(QStringLiteral("lbl(3)"));
    hintLabel->setWordWrap(true);
    hintLabel->setStyleSheet(QStringLiteral("color: #808080;"));
    layout->addWidget(hintLabel, 2, 0, 1, 3);

    hiddenLabel(this, 2,
                QStringLiteral("Please input the new Category Name. Note: Cannot input \\ / : * ? < > | \""));
    hiddenLabel(this, 6, QStringLiteral("Are you sure to delete the category \"[1]\" ?"));
    hiddenLabel(this, 7, QStringLiteral("Please clear the picture in the category at first !"));
    hiddenLabel(this, 8, QStringLiteral("Are you sure to Delete the picture ?"));

    // Until a category opens only Add Category is usable; openCategory and pressPicture enable the
    // others.
    for (int i = 1; i < 4; ++i)
        m_cmd[std::size_t(i)]->setEnabled(false);
    // Index changes before start has run are ignored; fillCategories also blocks the combo box's
    // signals while it refills it.
    connect(m_category, &QComboBox::currentIndexChanged, this, [this] {
        if (m_started) openCategory(m_category->currentText());
    });
    connect(m_bar, &QScrollBar::valueChanged, this, [this] { placeButtons(); });
    connect(m_cmd[0], &QPushButton::clicked, this, &LibraryDialog::AddCategory);
    connect(m_cmd[1], &QPushButton::clicked, this, &LibraryDialog::DeleteCategory);
    connect(m_cmd[2], &QPushButton::clicked, this, &LibraryDialog::AddPicture);
    connect(m_cmd[3], &QPushButton::clicked, this, &LibraryDialog::DeletePicture);
    // bolOk is what the drivers read; it is set before accept so it is already true when exec
    // returns.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        bolOk = true;
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Cancel, the close button and Escape all end in rejected, so each leaves bolOk false.
    connect(this, &QDialog::rejected, this, [this] { bolOk = false; });
    connect(m_chk, &QCheckBox::toggled, this, &LibraryDialog::useToggled);
    // Timer1: the start runs once the dialog is up, after the caller has set its inputs.
    QTimer::singleShot(10, this, &LibraryDialog::start);
}

// Both the strip and every thumbnail button are filtered, so the wheel scrolls wherever the
// pointer is over the strip; while the bar is disabled the event goes on as usual.
bool LibraryDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && m_bar->isEnabled()) {
        QApplication::sendEvent(m_bar, event);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Only buttons shown for the current category are given; reused buttons at or beyond m_shown are
// hidden and yield null.
QToolButton* LibraryDialog::optPic(int k) const {
    return k >= 0 && k < m_shown ? m_buttons[std::size_t(k)] : nullptr;
}

void LibraryDialog::report(const QString& text) {
    m_prompts.showMessage(this, windowTitle(), text);
}

void LibraryDialog::showPreview(const QImage& picture) {
    m_shownPreview = picture;
    m_preview->setPixmap(QPixmap::fromImage(picture));
}

// Falls back to a light grey picture of the preview size when the sample cannot be loaded;
// otherwise the sample is stretched to exactly 400 by 300, its aspect ratio ignored.
QImage LibraryDialog::samplePicture() const {
    const QImage sample(library::SamplePicturePath());
    if (sample.isNull()) {
        QImage grey(kPreviewSize, QImage::Format_RGB32);
        grey.fill(QColor(192, 192, 192));
        return grey;
    }
    return sample.scaled(kPreviewSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

void LibraryDialog::start() {
    // Runs from the 10 ms timer, after the caller has set the library root and the selected file;
    // m_started turns away a second run and also holds off the combo box handler until here.
    if (m_started) return;
    m_started = true;
    // The caller's caption stays: the language file translates the controls only.
    const QString caption = windowTitle();
    ApplyLanguage(this);
    setWindowTitle(caption);
    // The dialog carries on after the message.
    if (strInCategoryPath.isEmpty())
        report(library::LibrariesNotFoundText());
    // Filled with nothing selected and signals blocked, so memberStart runs with no category open.
    fillCategories({});
    memberStart();
    // Selecting the category opened last opens it; without one, none is open until picked.
    m_category->setCurrentIndex(m_category->findText(library::DefaultCategoryName(strInCategoryPath)));
}

// Rereads the category list and rebuilds the combo box from its show names. An empty select leaves
// nothing selected and the open category untouched; a select that is not found opens none,
// emptying the strip. Because signals are blocked, a found select is not opened here, so
// AddCategory calls openCategory next.
void LibraryDialog::fillCategories(const QString& select) {
    m_categories = library::Categories(strInCategoryPath);
    const QSignalBlocker blocker(m_category);
    m_category->clear();
    for (const library::Category& c : m_categories)
        m_category->addItem(c.showName);
    m_category->setCurrentIndex(-1);
    if (!select.isEmpty()) {
        const int index = m_category->findText(select);
        m_category->setCurrentIndex(index);
        if (index < 0) openCategory({});
    }
}

// Resets to the closed state first, then opens only a non-empty name whose folder passes
// isBareFileName and is an existing directory under the root; with root /lib/ and folder Sea,
// m_folder becomes /lib/Sea/. Any other name leaves m_folder empty and the strip empty.
void LibraryDialog::openCategory(const QString& showName) {
    for (int i = 1; i < 4; ++i)
        m_cmd[std::size_t(i)]->setEnabled(false);
    m_folder.clear();
    m_pressedFile.clear();
    const QString folder = library::FolderOfShownName(m_categories, showName);
    const QString path = strInCategoryPath + folder;
    if (!showName.isEmpty() && isBareFileName(folder) && QFileInfo(path).isDir()) {
        m_folder = path + u'/';
        m_lastCategoryName = showName;
        // The category opened last is a preference: a library that cannot be written keeps its old one.
        library::SetDefaultCategoryName(strInCategoryPath, showName, nullptr);
        // Delete Category and Add Picture follow the use switch; Delete Picture waits for a
        // pressed picture.
        m_cmd[1]->setEnabled(m_chk->isChecked());
        m_cmd[2]->setEnabled(m_chk->isChecked());
    }
    fillStrip();
}

// Rebuilds the strip for m_folder: hides and unchecks all buttons, then shows one per picture,
// creating buttons only when the list is longer than any before, and sets the scroll range from
// the total height. The combo box, OK and Cancel are disabled while it runs, and m_busy turns away
// a nested call.
void LibraryDialog::fillStrip() {
    if (m_busy) return;
    Busy busy(m_busy);
    m_category->setEnabled(false);
    m_ok->setEnabled(false);
    m_cancel->setEnabled(false);
    for (QToolButton* b : m_buttons) {
        b->hide();
        b->setChecked(false);
    }
    m_bar->setEnabled(false);
    m_bar->setValue(0);
    const QStringList pictures = m_folder.isEmpty() ? QStringList() : library::Pictures(m_folder);
    // Thumbnails are 10 pixels smaller each way than the button, 140 by 102.
    const QSize box = kButtonSize - QSize(10, 10);
    for (int k = 0; k < pictures.size(); ++k) {
        if (std::size_t(k) >= m_buttons.size()) {
            auto* b = new QToolButton(m_strip);
            b->setObjectName(QStringLiteral("optPic(%1)").arg(k));
            b->setCheckable(true);
            b->setFixedSize(kButtonSize);
            b->setIconSize(box);
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
            b->installEventFilter(this);
            // Each new button keeps its index k, which is the picture position it stands for in
            // every later refill.
            connect(b, &QToolButton::clicked, this, [this, k] { pressPicture(k); });
            m_buttons.push_back(b);
            m_buttonFiles.emplace_back();
        }
        QToolButton* b = m_buttons[std::size_t(k)];
        const QString path = m_folder + pictures[k];
        // A button already showing the same full path keeps its icon, text and style; only a
        // changed path reloads the thumbnail and the mask colour.
        if (m_buttonFiles[std::size_t(k)] != path) {
            const QString thumbnail = library::ThumbnailOf(m_folder, pictures[k], box);
            const QPixmap picture(thumbnail);
            b->setIcon(picture.isNull() ? QIcon() : QIcon(picture));
            // Without a loadable thumbnail the button shows the file name as text instead.
            b->setToolButtonStyle(picture.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
            b->setText(pictures[k]);
            // The mask colour shows around the thumbnail.
            const QColor back = colorOfBgr(library::SettingsOf(m_folder, pictures[k]).maskColor);
            b->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 2px solid #a0a0a0; }"
                                            "QToolButton:checked { border: 4px solid #0060e0; }")
                                 .arg(back.name()));
            m_buttonFiles[std::size_t(k)] = path;
        }
        b->setToolTip(pictures[k]);
        b->setProperty("file", pictures[k]);
        b->setEnabled(m_chk->isChecked());
        b->show();
    }
    m_shown = int(pictures.size());
    // Total content height less the visible strip: 5 pictures give 5*112-300 = 260, so the bar
    // runs 0 to 260 with page step 260 and single step 112, while 2 pictures give -76 and the bar
    // stays disabled at 0.
    const int maximum = m_shown * kButtonSize.height() - m_strip->height();
    m_bar->setRange(0, std::max(0, maximum));
    m_bar->setEnabled(maximum > 0 && m_chk->isChecked());
    if (maximum > 0) {
        m_bar->setPageStep(std::min(m_strip->height(), maximum));
        m_bar->setSingleStep(std::min(kButtonSize.height(), maximum));
    }
    placeButtons();
    m_category->setEnabled(m_chk->isChecked());
    m_ok->setEnabled(true);
    m_cancel->setEnabled(true);
}

// Stacks every button, hidden ones too, at k times the button height less the scroll value; at
// value 112 the first button sits at y -112, out of view.
void LibraryDialog::placeButtons() {
    for (std::size_t k = 0; k < m_buttons.size(); ++k)
        m_buttons[k]->move(0, int(k) * kButtonSize.height() - m_bar->value());
}

// Ignored for an index outside the shown buttons or when no category is open. Scrolls the button
// fully into view, checks it alone, sets the output path and tells the member.
void LibraryDialog::pressPicture(int k) {
    QToolButton* b = optPic(k);
    if (!b || m_folder.isEmpty()) return;
    // Bring it into view.
    const int top = b->y(), bottom = top + b->height();
    // A button at y 224 in the 300-high strip has its bottom at 336, so the bar moves down by 36;
    // the bar's valueChanged then moves the buttons.
    if (bottom > m_strip->height()) m_bar->setValue(m_bar->value() + bottom - m_strip->height());
    if (top < 0) m_bar->setValue(m_bar->value() + top);
    for (int i = 0; i < m_shown; ++i)
        m_buttons[std::size_t(i)]->setChecked(i == k);
    m_pressedFile = b->property("file").toString();
    strInOutPutSelectedFile = m_folder + m_pressedFile;
    memberPressed(strInOutPutSelectedFile);
    m_cmd[3]->setEnabled(true);
}

// Sets every common control to follow the switch; the bar is enabled only when there is room to
// scroll, and Delete Picture always waits for a new press. memberUse runs last, after the common
// controls.
void LibraryDialog::useToggled(bool on) {
    m_category->setEnabled(on);
    for (int i = 0; i < m_shown; ++i)
        m_buttons[std::size_t(i)]->setEnabled(on);
    m_bar->setEnabled(on && m_bar->maximum() > 0);
    m_cmd[0]->setEnabled(on);
    m_cmd[1]->setEnabled(on && !m_folder.isEmpty());
    m_cmd[2]->setEnabled(on && !m_folder.isEmpty());
    m_cmd[3]->setEnabled(false);
    // Off clears the selection; on again, nothing is chosen until a picture is pressed.
    strInOutPutSelectedFile.clear();
    m_pressedFile.clear();
    for (QToolButton* b : m_buttons)
        b->setChecked(false);
    memberUse(on);
}

void LibraryDialog::AddCategory() {
    QString previous;
    for (;;) {
        // Asks until the user cancels, leaves the name blank or gives one CategoryNameProblem
        // accepts; a rejected name is offered again for editing.
        const QString name = m_prompts.askText(this, labelText(this, 2), previous).trimmed();
        if (name.isEmpty()) return;
        if (!library::CategoryNameProblem(name).isEmpty()) {
            previous = name; // asked again, with what was typed
            continue;
        }
        QString error;
        if (!library::AddCategory(strInCategoryPath, name, &error)) {
            report(error);
            return;
        }
        // The list is reread to find the show name of the folder just made, keeping the typed name
        // when none matches, then that category is selected and opened.
        const QList<library::Category> categories = library::Categories(strInCategoryPath);
        QString shown = name;
        for (const library::Category& c : categories)
            if (c.folder == name) shown = c.showName;
        fillCategories(shown);
        openCategory(shown);
        return;
    }
}

void LibraryDialog::DeleteCategory() {
    if (m_folder.isEmpty()) return;
    // m_folder ends in a slash, so it is dropped before taking the last part: /lib/Sea/ gives Sea.
    const QString folder = QFileInfo(m_folder.chopped(1)).fileName();
    // A category that still holds pictures is refused before any confirmation is asked.
    if (library::HoldsPictures(strInCategoryPath, folder)) {
        report(labelText(this, 7));
        return;
    }
    // The confirmation text comes from StoredText with the prompt and the category name as shown.
    if (!m_prompts.askYesNo(this, StoredText(labelText(this, 6), m_category->currentText()))) return;
    QString error;
    if (library::DeleteCategory(strInCategoryPath, folder, &error) != library::DeleteOutcome::Deleted)
        report(error.isEmpty() ? labelText(this, 7) : error);
    // Whatever the outcome, the dialog ends with a reread list and no category open.
    m_folder.clear();
    fillCategories({});
    openCategory({});
}

void LibraryDialog::AddPicture() {
    if (m_folder.isEmpty() || !QFileInfo(m_folder).isDir()) {
        report(QStringLiteral("Invalidate Path ") + m_folder);
        return;
    }
    // The chooser opens in the folder last used for adding pictures, kept under this dialog's
    // settings section with a final slash, or in the program folder the first time.
    const QString start = GB::ReadProfile(m_section, QStringLiteral("AddNewPictureOpenDir"), programFolder());
    const QStringList files = m_prompts.choosePictureFiles(this, start);
    // An empty choice or a blank first entry cancels without saving the folder.
    if (files.isEmpty() || files.front().trimmed().isEmpty()) return;
    GB::WriteProfile(m_section, QStringLiteral("AddNewPictureOpenDir"),
                     QFileInfo(files.front()).absolutePath() + u'/');
    QStringList problems;
    const QStringList added = library::AddPictures(m_folder, files, &problems);
    // Problems are reported together, one per line, while the files that were added still appear
    // in the strip.
    if (!problems.isEmpty()) report(problems.join(u'\n'));
    fillStrip();
    if (added.isEmpty()) return;
    // The last added file is pressed after the refill, which selects it and scrolls it into view.
    for (int k = 0; k < m_shown; ++k)
        if (m_buttons[std::size_t(k)]->property("file").toString() == added.back()) pressPicture(k);
}

void LibraryDialog::DeletePicture() {
    // Confirmation is asked before the pressed file is checked; a declined prompt or no pressed
    // file changes nothing.
    if (!m_prompts.askYesNo(this, labelText(this, 8)) || m_pressedFile.isEmpty()) return;
    QString error;
    if (!library::DeletePicture(m_folder, m_pressedFile, &error)) report(error);
    // The output is cleared only if it named the deleted file, and this happens even when the
    // delete reported an error.
    if (strInOutPutSelectedFile == m_folder + m_pressedFile) strInOutPutSelectedFile.clear();
    m_pressedFile.clear();
    m_cmd[3]->setEnabled(false);
    // The button that showed the deleted file must not keep its picture for another file.
    for (QString& shown : m_buttonFiles)
        shown.clear();
    fillStrip();
    // While pictures remain the first one is pressed, so there is again a selection and Delete
    // Picture is usable.
    if (m_shown > 0) pressPicture(0);
}
