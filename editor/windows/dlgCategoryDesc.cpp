/*
 * Shows a category's description in an editable plain-text box with OK and Cancel. The caller runs
 * the dialog, checks isOk and reads text().
 */
#include "editor/windows/dlgCategoryDesc.h"

#include "editor/windows/ApplyLanguage.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

dlgCategoryDesc::dlgCategoryDesc(QWidget* owner, const QString& description) : QDialog(owner) {
    setObjectName(QStringLiteral("dlgCategoryDesc"));
    setWindowTitle(QStringLiteral("Category Description"));
    if (owner) setWindowIcon(owner->windowIcon());
    auto* layout = new QVBoxLayout(this);
    m_text = new QPlainTextEdit(description, this);
    m_text->setObjectName(QStringLiteral("txtCategory"));
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(m_text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ApplyLanguage(this);
}

// Returns the box's current contents whether or not OK was pressed, so callers check isOk first.
QString dlgCategoryDesc::text() const {
    return m_text->toPlainText();
}
