/*
 * Builds the Options dialog: one "Auto Save" group of six check boxes, each filled from the stored
 * auto-save value of its key, with all six written back only when OK is pressed. kBoxes fixes each
 * box's screen order, object-name index and key; the key rides on the box as its autoSaveKey
 * property, and the box sits in m_boxes at its index. accept() walks autosave::kKeys in that
 * array's own order and finds the box holding each key.
 */
#include "editor/windows/frmOptions.h"

#include "editor/core/AutoSave.h"
#include "editor/windows/ApplyLanguage.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The boxes from top to bottom: their index (chk(i)), caption and key.
struct Box {
    int index;
    const char* caption;
    const char* key;
};
// Screen order is not index order: "Delete Category" is index 4 but third on screen. So boxes are
// reached by index (chk) or by key (accept), never by position in this array.
constexpr Box kBoxes[] = {
    {0, "Save album after modify Album Background", "BackGround"},
    {1, "Save album after modify Category Display Area", "DisplayArea"},
    {4, "Save album after Delete Category", "DelCategory"},
    {3, "Save album after Import Photo", "ImportPhoto"},
    {2, "Save album after Delete Photo", "DelPhoto"},
    {5, "Save album after Edit Photo", "EditPhoto"},
};

} // namespace

frmOptions::frmOptions(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    if (owner) setWindowIcon(owner->windowIcon());
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tbsOptions"));
    auto* page = new QWidget(tabs);
    page->setObjectName(QStringLiteral("picOptions(0)"));
    auto* pageLayout = new QVBoxLayout(page);
    auto* frame = new QGroupBox(QStringLiteral("Auto Save"), page);
    frame->setObjectName(QStringLiteral("fraAutoSave"));
    auto* boxes = new QVBoxLayout(frame);
    for (const Box& b : kBoxes) {
        auto* box = new QCheckBox(QString::fromLatin1(b.caption), frame);
        box->setObjectName(QStringLiteral("chk(%1)").arg(b.index));
        // accept() matches boxes to autosave::kKeys through this property, so neither the screen
        // order nor the index has to follow the order of kKeys.
        box->setProperty("autoSaveKey", QString::fromLatin1(b.key));
        // A stored text that is no box value leaves the box unchecked. Only a stored 2 shows
        // greyed; a click takes the box to checked or unchecked, never back to grey.
        const int value = autosave::boxValue(QString::fromLatin1(b.key));
        box->setTristate(value == 2);
        // Dropping tristate on press, before the click toggles the state, is what keeps a greyed
        // box from cycling back to grey.
        connect(box, &QCheckBox::pressed, box, [box] { box->setTristate(false); });
        // Stored 1 shows checked, stored 2 greyed, and 0 or any other value unchecked.
        box->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
        boxes->addWidget(box);
        m_boxes[std::size_t(b.index)] = box;
    }
    pageLayout->addWidget(frame);
    tabs->addTab(page, QStringLiteral("General"));
    layout->addWidget(tabs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ApplyLanguage(this);
    // The designed size in twips divided by 15 gives 377 × 249 pixels as the least size. The size
    // hint wins where captions, translated ones too, need more.
    setFixedSize(sizeHint().expandedTo(QSize(5655 / 15, 3735 / 15)));
}

void frmOptions::accept() {
    // Starts at zero, so a key that no box holds is written as 0.
    std::array<int, autosave::kKeys.size()> values{};
    for (std::size_t i = 0; i < autosave::kKeys.size(); ++i) {
        for (QCheckBox* box : m_boxes) {
            if (box->property("autoSaveKey").toString() != QLatin1String(autosave::kKeys[i])) continue;
            // This is the reverse of the constructor's reading: checked gives 1, greyed 2 and
            // unchecked 0.
            values[i] = box->checkState() == Qt::Checked            ? 1
                        : box->checkState() == Qt::PartiallyChecked ? 2
                                                                    : 0;
        }
    }
    autosave::writeBoxValues(values);
    QDialog::accept();
}
