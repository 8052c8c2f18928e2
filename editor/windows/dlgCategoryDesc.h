#pragma once

#include <QDialog>

class QPlainTextEdit;

// "Category Description": one text box `txtCategory`, OK and Cancel.
class dlgCategoryDesc : public QDialog {
    Q_OBJECT
public:
    dlgCategoryDesc(QWidget* owner, const QString& description);

    QPlainTextEdit* txtCategory() const { return m_text; }
    QString text() const;
    // OK was pressed.
    bool isOk() const { return result() == QDialog::Accepted; }

private:
    QPlainTextEdit* m_text = nullptr;
};
