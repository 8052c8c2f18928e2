/*
 * Runs the album property dialog over three tabs: general settings, the album's user fields, and
 * the about texts. init loads an album and its save path into the widgets and fills the field
 * list. Field edits (attributes, order, rename, add, delete) reach the album as they happen
 * through the AlbumCommands helpers, while name, folder, author, design size, description and
 * about texts are checked and written only by accept. The m_showing flag and signal blockers keep
 * the filling of the field page apart from user edits, and an event filter selects text on focus
 * and checks or protects text when a box is left.
 */
#include "editor/windows/frmAlbum.h"

#include "editor/core/AlbumCommands.h"
#include "editor/core/AlbumFields.h"
#include "editor/core/AlbumProperties.h"
#include "editor/core/NameProtection.h"
#include "editor/windows/ApplyLanguage.h"
#include "editor/windows/EditorIcons.h"
#include "model/StandardFields.h"
#include "model/ValueText.h"
#include "model/clsAlbum.h"
#include "util/QuoralisError.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The messages, as hidden labels the language file translates.
enum Message {
    // Each enumerator is both the index of its text in kMessages and the number in its label's
    // name, lblMessage0 to lblMessage7, so the enum and the array must keep the same order.
    MustInputName,
    MustInputPath,
    PathNotValid,
    FolderNotEmpty,
    NewField,
    SureToDeleteField,
    DescriptionField,
    SelectPicture,
};
constexpr const char* kMessages[] = {
    "Must input Album Name",
    "Must input Save Path",
    "Save Path is not validated path",
    "The folder you selected is not an empty folder. Some file or subfolder perhaps be modified, please sure!",
    "New Field",
    "Are you sure to delete field [1] ?",
    "Description",
    "Select Picture",
};

// optType(i) and the field type it stands for.
constexpr enumFieldType kTypes[] = {enumFieldType::fldLong, enumFieldType::fldSingle, enumFieldType::fldDate,
                                    enumFieldType::fldString};

// Makes a label that carries an object name, so it can later be found by that name, as message()
// does for the hidden message labels.
QLabel* caption(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// Sets the object name and hands back the same pointer, so a widget can be created, named and
// stored in one expression.
template <typename Widget> Widget* named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// Spin box for whole numbers held to [minimum, maximum] and aligned right; values outside the
// range cannot be entered.
QSpinBox* upDownBox(QWidget* parent, const QString& name, int minimum, int maximum) {
    auto* box = named(new QSpinBox(parent), name);
    box->setRange(minimum, maximum);
    // A typed number counts when the box is left, as the arrows' steps count at once.
    box->setKeyboardTracking(false);
    box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

// The three pages, the button row and the hidden message labels are all built before the event
// filters are installed, because the filters go onto whichever line and text edits exist at that
// moment.
frmAlbum::frmAlbum(QWidget* owner, Prompts prompts) : QDialog(owner), m_prompts(std::move(prompts)) {
    setObjectName(QStringLiteral("frmAlbum"));
    setWindowTitle(QStringLiteral("Album Property"));
    // The fixed-size hint, together with SetFixedSize on the layout below, keeps the dialog at
    // exactly the size its contents need.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    if (owner) setWindowIcon(owner->windowIcon());
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_tabs = named(new QTabWidget(this), QStringLiteral("tbsAlbum"));
    m_tabs->addTab(makeGeneralPage(), QStringLiteral("General"));
    m_tabs->setTabToolTip(0, QStringLiteral("General Option"));
    m_tabs->addTab(makeFieldPage(), QStringLiteral("Field"));
    m_tabs->addTab(makeAboutPage(), QStringLiteral("About"));
    m_tabs->setTabToolTip(2, QStringLiteral("Please input other information (such as copyright)."));
    layout->addWidget(m_tabs);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(caption(this, QStringLiteral("lblTabHint"), QStringLiteral("Press <Ctrl+Tab> to change tab")));
    bottom->addStretch(1);
    m_okButton = named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"));
    m_okButton->setDefault(true);
    m_cancelButton = named(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("cmdCancel"));
    bottom->addWidget(m_okButton);
    bottom->addWidget(m_cancelButton);
    layout->addLayout(bottom);
    // One hidden label per message, named lblMessage0 to lblMessage7; a translation placed in a
    // label replaces the English text that message() otherwise falls back to.
    for (int i = 0; i < int(std::size(kMessages)); ++i) {
        QLabel* message = caption(this, QStringLiteral("lblMessage%1").arg(i), QString::fromUtf8(kMessages[i]));
        message->hide();
    }
    // Enter means OK wherever the focus is, never the button last clicked.
    for (QPushButton* button : {m_browse, m_addField, m_deleteField})
        button->setAutoDefault(false);
    connect(m_okButton, &QPushButton::clicked, this, &frmAlbum::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &frmAlbum::reject);
    // Ctrl+Tab steps to the next tab and wraps around: from the About tab at index 2, (2 + 1) % 3
    // gives 0, the General tab.
    auto* nextTab = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    connect(nextTab, &QShortcut::activated, this,
            [this] { m_tabs->setCurrentIndex((m_tabs->currentIndex() + 1) % m_tabs->count()); });

    // The text box inside each spin box is a QLineEdit child as well; those are skipped, so only
    // real text fields get the select-on-focus and leave checks of eventFilter.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (!qobject_cast<QSpinBox*>(box->parent())) box->installEventFilter(this);
    for (QPlainTextEdit* box : findChildren<QPlainTextEdit*>())
        box->installEventFilter(this);
    // ApplyLanguage runs last, once every widget and every hidden message label exists.
    ApplyLanguage(this);
}

QWidget* frmAlbum::makeGeneralPage() {
    auto* page = named(new QWidget(this), QStringLiteral("picPage0"));
    auto* form = new QGridLayout(page);
    m_name = named(new QLineEdit(page), QStringLiteral("txtAlbumName"));
    m_folder = named(new QLineEdit(page), QStringLiteral("txtSavePath"));
    m_browse = named(new QPushButton(page), QStringLiteral("cmdBrowse"));
    m_browse->setIcon(ToolImage(QStringLiteral("open")));
    m_browse->setToolTip(QStringLiteral("Select Directory"));
    m_author = named(new QLineEdit(page), QStringLiteral("txtAuthor"));
    form->addWidget(caption(page, QStringLiteral("lblAlbumName"), QStringLiteral("Album Name :")), 0, 0);
    form->addWidget(m_name, 0, 1, 1, 2);
    form->addWidget(caption(page, QStringLiteral("lblSavePath"), QStringLiteral("Save Path :")), 1, 0);
    form->addWidget(m_folder, 1, 1);
    form->addWidget(m_browse, 1, 2);
    form->addWidget(caption(page, QStringLiteral("lblAuthor"), QStringLiteral("Album Author :")), 2, 0);
    form->addWidget(m_author, 2, 1, 1, 2);

    auto* screen = named(new QGroupBox(QStringLiteral("Screen Dimension:"), page), QStringLiteral("fraScreen"));
    auto* sizes = new QGridLayout(screen);
    // The design screen size accepts 1 to 32767 pixels in each direction.
    m_width = upDownBox(screen, QStringLiteral("txtWidth"), 1, 32767);
    m_height = upDownBox(screen, QStringLiteral("txtHeight"), 1, 32767);
    sizes->addWidget(caption(screen, QStringLiteral("lblWidth"), QStringLiteral("Width (pixel) :")), 0, 0);
    sizes->addWidget(m_width, 0, 1);
    sizes->addWidget(caption(screen, QStringLiteral("lblHeight"), QStringLiteral("Height (pixel) :")), 0, 2);
    sizes->addWidget(m_height, 0, 3);
    QLabel* note = caption(screen, QStringLiteral("lblVcd"),
                           QStringLiteral("If you want to make VCD album, please set Width=352 and Height=288"));
    sizes->addWidget(note, 1, 0, 1, 4);
    form->addWidget(screen, 3, 0, 1, 3);

    m_created = named(new QLabel(page), QStringLiteral("lblCreateDateValue"));
    m_modified = named(new QLabel(page), QStringLiteral("lblModifiedDateValue"));
    form->addWidget(caption(page, QStringLiteral("lblCreateDate"), QStringLiteral("Create Date :")), 4, 0);
    form->addWidget(m_created, 4, 1, 1, 2);
    form->addWidget(caption(page, QStringLiteral("lblModifiedDate"), QStringLiteral("Last Modified Date :")), 5, 0);
    form->addWidget(m_modified, 5, 1, 1, 2);
    form->addWidget(caption(page, QStringLiteral("lblDescription"), QStringLiteral("Description :")), 6, 0,
                    Qt::AlignTop);
    m_description = named(new QPlainTextEdit(page), QStringLiteral("txtDescription"));
    // Tab moves the focus on instead of typing a tab character, so the keyboard can still leave
    // the box.
    m_description->setTabChangesFocus(true);
    m_description->setFixedHeight(70);
    form->addWidget(m_description, 6, 1, 1, 2);
    connect(m_browse, &QPushButton::clicked, this, &frmAlbum::browse);
    return page;
}

QWidget* frmAlbum::makeFieldPage() {
    auto* page = named(new QWidget(this), QStringLiteral("picPage1"));
    auto* layout = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    left->addWidget(caption(page, QStringLiteral("lblFieldList"), QStringLiteral("Field List :")));
    m_fields = named(new QListWidget(page), QStringLiteral("lstField"));
    left->addWidget(m_fields, 1);
    layout->addLayout(left, 1);

    auto* right = new QGridLayout;
    m_fieldName = named(new QLineEdit(page), QStringLiteral("txtFieldName"));
    m_fieldName->setToolTip(
        QStringLiteral("Modify Field Name or Add Field Name or Delete FieldName will cost much time."));
    // "<" and ">" would open a tag of the album text: they are refused as they are typed.
    m_fieldName->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^<>]*")), m_fieldName));
    // Field width runs from 0 to 32767 and steps by 100 per arrow press; the sequence box, 1 to
    // 9999, is the field's 1-based position in the list.
    m_fieldWidth = upDownBox(page, QStringLiteral("txtFieldWidth"), 0, 32767);
    m_fieldWidth->setSingleStep(100);
    m_sequence = upDownBox(page, QStringLiteral("txtSequence"), 1, 9999);
    m_visible = named(new QCheckBox(QStringLiteral("Visible"), page), QStringLiteral("chkVisible"));
    right->addWidget(caption(page, QStringLiteral("lblFieldName"), QStringLiteral("Field Name :")), 0, 0);
    right->addWidget(m_fieldName, 0, 1);
    right->addWidget(caption(page, QStringLiteral("lblFieldWidth"), QStringLiteral("Field Width :")), 1, 0);
    right->addWidget(m_fieldWidth, 1, 1);
    right->addWidget(caption(page, QStringLiteral("lblSequence"), QStringLiteral("Sequence :")), 2, 0);
    right->addWidget(m_sequence, 2, 1);
    right->addWidget(m_visible, 3, 1);
    auto* typeFrame = named(new QGroupBox(QStringLiteral("Field Type"), page), QStringLiteral("fraFieldType"));
    auto* types = new QGridLayout(typeFrame);
    const char* typeNames[] = {"Long", "Single", "Date", "String"};
    // The four type buttons fill a 2×2 grid, i / 2 giving the row and i % 2 the column: i = 3
    // (String) lands at row 1, column 1. Each click stores the field's attributes at once.
    for (int i = 0; i < 4; ++i) {
        m_types[std::size_t(i)] =
            named(new QRadioButton(QString::fromLatin1(typeNames[i]), typeFrame), QStringLiteral("optType%1").arg(i));
        types->addWidget(m_types[std::size_t(i)], i / 2, i % 2);
        connect(m_types[std::size_t(i)], &QRadioButton::clicked, this, &frmAlbum::storeFieldAttributes);
    }
    right->addWidget(typeFrame, 4, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    m_addField = named(new QPushButton(QStringLiteral("Add Field"), page), QStringLiteral("cmdAddField"));
    m_deleteField = named(new QPushButton(QStringLiteral("Delete Field"), page), QStringLiteral("cmdDeleteField"));
    buttons->addWidget(m_addField);
    buttons->addWidget(m_deleteField);
    right->addLayout(buttons, 5, 0, 1, 2);
    right->setRowStretch(6, 1);
    layout->addLayout(right, 1);

    // Selecting a row shows that field; width, visibility and type changes store its attributes,
    // and a new sequence number moves it within the list.
    connect(m_fields, &QListWidget::currentRowChanged, this, &frmAlbum::showField);
    connect(m_fieldWidth, &QSpinBox::valueChanged, this, &frmAlbum::storeFieldAttributes);
    connect(m_visible, &QCheckBox::clicked, this, &frmAlbum::storeFieldAttributes);
    connect(m_sequence, &QSpinBox::valueChanged, this, &frmAlbum::moveField);
    connect(m_addField, &QPushButton::clicked, this, &frmAlbum::addField);
    connect(m_deleteField, &QPushButton::clicked, this, &frmAlbum::deleteField);
    return page;
}

QWidget* frmAlbum::makeAboutPage() {
    auto* page = named(new QWidget(this), QStringLiteral("picPage2"));
    auto* form = new QGridLayout(page);
    m_http = named(new QLineEdit(page), QStringLiteral("txtHTTP"));
    m_email = named(new QLineEdit(page), QStringLiteral("txtEMail"));
    form->addWidget(caption(page, QStringLiteral("lblHTTP"), QStringLiteral("Album HTTP :")), 0, 0);
    form->addWidget(m_http, 0, 1);
    form->addWidget(caption(page, QStringLiteral("lblEMail"), QStringLiteral("Album EMail :")), 1, 0);
    form->addWidget(m_email, 1, 1);
    form->addWidget(caption(page, QStringLiteral("lblInfo"),
                            QStringLiteral("Please input other infomation. (such as copyright)")),
                    2, 0, 1, 2);
    m_info = named(new QPlainTextEdit(page), QStringLiteral("txtInfo"));
    m_info->setTabChangesFocus(true);
    form->addWidget(m_info, 3, 0, 1, 2);
    return page;
}

namespace {
// Reads the message from its hidden label, which may by now hold a translation, and falls back to
// the English text when no label of that name exists.
QString message(const QWidget* window, Message which) {
    const auto* label = window->findChild<QLabel*>(QStringLiteral("lblMessage%1").arg(int(which)));
    return label ? label->text() : QString::fromUtf8(kMessages[which]);
}
} // namespace

// Keeps a pointer to the album, which the field edits and accept write into for as long as the
// dialog is in use.
void frmAlbum::init(clsAlbum& album, const QString& savePath) {
    m_album = &album;
    m_savePath = savePath;
    m_name->setText(album.AlbumName());
    m_author->setText(album.Author());
    m_description->setPlainText(album.Description());
    m_folder->setText(savePath);
    // Only a new album, one with an empty path, lets the folder be typed or browsed for.
    const bool isNew = savePath.isEmpty();
    m_folder->setEnabled(isNew);
    m_browse->setEnabled(isNew);
    if (isNew) {
        // A new album's create date is now, shown as both the created and the last modified date.
        m_createDate = currentAlbumDate();
        m_created->setText(valuetext::formatDate(m_createDate));
        m_modified->setText(valuetext::formatDate(m_createDate));
        // Uses the dialog's own screen, else the primary one, measured in device pixels: a
        // 1280×720 screen with pixel ratio 1.5 gives 1920×1080. With no screen at all the size
        // falls back to 1024×768.
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        const QSize pixels = screen ? screen->size() * screen->devicePixelRatio() : QSize(1024, 768);
        m_width->setValue(pixels.width());
        m_height->setValue(pixels.height());
    } else {
        // The create date is held in m_createDate and written into the album only by accept.
        m_createDate = album.CreateDate();
        m_created->setText(valuetext::formatDate(album.CreateDate()));
        m_modified->setText(valuetext::formatDate(album.LastModifiedDate()));
        m_width->setValue(int(album.DesignScreenWidth()));
        m_height->setValue(int(album.DesignScreenHeight()));
    }
    // AddStandardFields runs on the album before the list is filled, so the list reflects its
    // result; the first row is then shown.
    standardfields::AddStandardFields(album);
    refillFields(0);
    m_tabs->setCurrentIndex(0);
    m_http->setText(album.AboutHTTP());
    m_email->setText(album.AboutEmail());
    m_info->setPlainText(album.AboutInfo());
}

// Rebuilds the list from the album's field definitions and selects row, clamped into the list: row
// 7 in a five-field list selects row 4. The blocker stops clear and addItem from calling showField
// for every row; showField is called once afterwards for the row finally selected.
void frmAlbum::refillFields(int row) {
    {
        const QSignalBlocker blocker(m_fields);
        m_fields->clear();
        if (m_album)
            for (const FieldDefinition& field : FieldDefinitions(*m_album))
                m_fields->addItem(field.name);
        m_fields->setCurrentRow(std::clamp(row, 0, m_fields->count() - 1));
    }
    showField(m_fields->currentRow());
}

QString frmAlbum::selectedField() const {
    const QListWidgetItem* item = m_fields->currentItem();
    return item ? item->text() : QString();
}

// The definitions are fetched again so the row indexes the album's current order; a row outside
// them, such as -1 after an emptied list, leaves the editors unchanged.
void frmAlbum::showField(int row) {
    const QList<FieldDefinition> fields = m_album ? FieldDefinitions(*m_album) : QList<FieldDefinition>{};
    if (row < 0 || row >= fields.size()) return;
    const FieldDefinition& field = fields[row];
    // m_showing and the three blockers keep these setters from feeding back into
    // storeFieldAttributes or moveField; the type buttons need no blocker because they are
    // connected to clicked, which setChecked does not emit.
    m_showing = true;
    const QSignalBlocker b1(m_fieldWidth), b2(m_sequence), b3(m_visible);
    m_fieldName->setText(field.name);
    m_fieldWidth->setValue(field.width);
    // The sequence box is 1-based: the first row shows 1.
    m_sequence->setValue(row + 1);
    m_visible->setChecked(field.visible);
    for (int i = 0; i < 4; ++i)
        m_types[std::size_t(i)]->setChecked(kTypes[i] == field.type);
    // A protected field cannot be renamed or deleted; its width, visibility, type and position
    // remain editable.
    m_fieldName->setEnabled(!field.isProtected);
    m_deleteField->setEnabled(!field.isProtected);
    m_showing = false;
}

// Writes width, visibility and type of the selected field to the album straight away; with no type
// button checked the type falls back to String. An album error is shown in a message, not passed
// on.
void frmAlbum::storeFieldAttributes() {
    const QString field = selectedField();
    if (m_showing || !m_album || field.isEmpty()) return;
    enumFieldType type = enumFieldType::fldString;
    for (int i = 0; i < 4; ++i)
        if (m_types[std::size_t(i)]->isChecked()) type = kTypes[i];
    try {
        SetFieldAttributes(*m_album, field, m_visible->isChecked(), m_fieldWidth->value(), type);
    } catch (const QuoralisError& e) {
        m_prompts.showMessage(this, windowTitle(), e.description());
    }
}

// MoveField returns the field's new 1-based position, so subtracting 1 gives the row to select:
// typing 3 reselects the field at row 2.
void frmAlbum::moveField() {
    const QString field = selectedField();
    if (m_showing || !m_album || field.isEmpty()) return;
    refillFields(MoveField(*m_album, field, m_sequence->value()) - 1);
}

// Always returns false, so a check can report, focus the offending box, select its text and fail
// in a single return statement.
bool frmAlbum::refuse(QWidget* box, const QString& text) {
    m_prompts.showMessage(this, windowTitle(), text);
    box->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->selectAll();
    return false;
}

// Applies a rename still typed into the name box. It returns true whenever nothing blocks going
// on: no selection, a protected field, a page being filled, or a name equal to the old one once
// both are trimmed and case is ignored, so "Title " over "title" is no rename.
bool frmAlbum::checkFieldName() {
    const QString field = selectedField();
    if (m_showing || !m_album || field.isEmpty() || !m_fieldName->isEnabled()) return true;
    const QString typed = m_fieldName->text();
    if (QString::compare(typed.trimmed(), field.trimmed(), Qt::CaseInsensitive) == 0) return true;
    // A name that FieldNameProblem rejects keeps the focus in the name box on the Field tab and
    // returns false, so the caller stops.
    if (const QString problem = FieldNameProblem(typed); !problem.isEmpty()) {
        m_tabs->setCurrentIndex(1);
        return refuse(m_fieldName, problem);
    }
    QString problem;
    // RenameField reports a refusal as text and an album failure as an exception; both end in the
    // same message below.
    try {
        problem = RenameField(*m_album, field, typed);
    } catch (const QuoralisError& e) {
        problem = e.description();
    }
    if (!problem.isEmpty()) {
        // Another field has the name: the list is left as it was.
        m_prompts.showMessage(this, windowTitle(), problem);
        // The box shows the old name again, and true lets OK or Add Field go on although the
        // rename was refused.
        m_fieldName->setText(field);
        return true;
    }
    // After a successful rename the list is rebuilt to show the new name, with the same row kept
    // selected.
    refillFields(m_fields->currentRow());
    return true;
}

// A rename still pending in the name box is applied or refused first; AddNewFieldEntry returns the
// new entry's 1-based position, which selects its row.
void frmAlbum::addField() {
    if (!m_album || !checkFieldName()) return;
    try {
        refillFields(AddNewFieldEntry(*m_album) - 1);
    } catch (const QuoralisError& e) {
        m_prompts.showMessage(this, windowTitle(), e.description());
    }
}

// Checking the button's enabled state repeats the protection rule from showField, so a protected
// field is not deleted even when this runs without a click.
void frmAlbum::deleteField() {
    const QString field = selectedField();
    if (!m_album || field.isEmpty() || !m_deleteField->isEnabled()) return;
    // The translated question is passed to StoredText with the name currently shown in the name
    // box; answering No leaves everything as it was.
    if (!m_prompts.askYesNo(this, StoredText(message(this, SureToDeleteField), m_fieldName->text()))) return;
    try {
        if (const QString problem = DeleteField(*m_album, field); !problem.isEmpty())
            m_prompts.showMessage(this, windowTitle(), problem);
    } catch (const QuoralisError& e) {
        m_prompts.showMessage(this, windowTitle(), e.description());
    }
    // Whether or not the delete succeeded, the list is rebuilt from the album and its first row
    // selected.
    refillFields(0);
}

// A cancelled or blank choice leaves the folder box as it was.
void frmAlbum::browse() {
    const QString chosen = m_prompts.chooseAlbumFolder(this, m_folder->text());
    if (chosen.trimmed().isEmpty()) return;
    // Only subfolders, hidden ones included, count here: a folder holding nothing but files is
    // taken without asking, while one with a subfolder needs a Yes first.
    if (!QDir(chosen).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty() &&
        !m_prompts.askYesNo(this, message(this, FolderNotEmpty)))
        return;
    m_folder->setText(chosen);
}

// On focus the whole text is selected; on leaving, the field name box applies its rename and every
// other watched box passes its text through ProtectName. The event always goes on to the base
// filter, so the box handles it as usual.
bool frmAlbum::eventFilter(QObject* watched, QEvent* event) {
    auto* line = qobject_cast<QLineEdit*>(watched);
    auto* text = qobject_cast<QPlainTextEdit*>(watched);
    if (event->type() == QEvent::FocusIn) {
        // After the click that gave the focus has placed the caret.
        QTimer::singleShot(0, this, [line, text] {
            if (line) line->selectAll();
            if (text) text->selectAll();
        });
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Another window taking the focus (a message box, a menu) is no leaving of the box.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        // Other boxes are rewritten only when ProtectName changes their text, and in either case
        // the caret is put at the end.
        if (line == m_fieldName) {
            checkFieldName();
        } else if (line) {
            if (const QString protectedText = ProtectName(line->text()); protectedText != line->text())
                line->setText(protectedText);
            line->end(false);
        } else if (text) {
            if (const QString protectedText = ProtectName(text->toPlainText()); protectedText != text->toPlainText())
                text->setPlainText(protectedText);
            text->moveCursor(QTextCursor::End);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The checks run in order: pending rename, album name, a folder given, that folder an existing
// directory, then AlbumPropertiesProblem on the collected values. Each failure switches to the
// General tab, focuses the box concerned and leaves the dialog open; only when all pass is the
// album changed.
void frmAlbum::accept() {
    if (!m_album || !checkFieldName()) return;
    const QString folder = m_folder->text().trimmed();
    if (m_name->text().trimmed().isEmpty()) {
        m_tabs->setCurrentIndex(0);
        refuse(m_name, message(this, MustInputName));
        return;
    }
    if (folder.isEmpty()) {
        m_tabs->setCurrentIndex(0);
        refuse(m_folder, message(this, MustInputPath));
        return;
    }
    if (!QFileInfo(folder).isDir()) {
        m_tabs->setCurrentIndex(0);
        refuse(m_folder, message(this, PathNotValid));
        return;
    }
    // The values are gathered in the order AlbumProperties takes them; a problem with any of them
    // is reported at the width box.
    const AlbumProperties properties{m_name->text(), m_author->text(),   m_description->toPlainText(),
                                     m_width->value(), m_height->value(), m_http->text(),
                                     m_email->text(),  m_info->toPlainText()};
    if (const QString problem = AlbumPropertiesProblem(properties); !problem.isEmpty()) {
        m_tabs->setCurrentIndex(0);
        refuse(m_width, problem);
        return;
    }
    // The create date is written only here, so cancelling leaves the album's own date untouched;
    // m_savePath takes the trimmed folder that passed the checks.
    m_album->setCreateDate(m_createDate);
    SetAlbumProperties(*m_album, properties);
    m_savePath = folder;
    // m_ok is what bolOKPress reports once the dialog has closed.
    m_ok = true;
    QDialog::accept();
}

// Cancel and the close box both end here; field edits already made stay in the album.
void frmAlbum::reject() {
    m_ok = false;
    QDialog::reject();
}
