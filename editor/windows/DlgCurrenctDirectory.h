#pragma once

#include "editor/windows/Prompts.h"

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QPushButton;
class QTreeView;

// "Select Directory": the mounted volumes in `Drive1`, their folders in `Dir1`, and a button
// that makes a new folder in the selected one. strCurrentDir is the folder shown at first
// and, after OK, the chosen one ending with "/".
class DlgCurrenctDirectory : public QDialog {
    Q_OBJECT
public:
    // The new folder's name and a failure to make it go through the prompts.
    DlgCurrenctDirectory(QWidget* owner, Prompts prompts);

    // Shows the folder (trimmed) when it exists; the home folder otherwise.
    void setstrCurrentDir(const QString& folder);
    QString strCurrentDir() const { return m_current; }
    bool bolOk() const { return m_ok; }

    QComboBox* Drive1() const { return m_drives; }
    QTreeView* Dir1() const { return m_folders; }
    QPushButton* cmdNewFolder() const { return m_newFolder; }
    QPushButton* cmdOK() const { return m_okButton; }
    // The folder selected in the list.
    QString selectedFolder() const;
    void selectFolder(const QString& folder);

    void accept() override;
    void reject() override;

private:
    void showDrive(int index);
    void makeNewFolder();

    Prompts m_prompts;
    QComboBox* m_drives = nullptr;
    QTreeView* m_folders = nullptr;
    QFileSystemModel* m_model = nullptr;
    QPushButton* m_newFolder = nullptr;
    QPushButton* m_okButton = nullptr;
    QString m_current;
    bool m_ok = false;
};
