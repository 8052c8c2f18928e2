#pragma once

#include "editor/windows/Prompts.h"
#include "model/ModelTypes.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class clsAlbum;

// "Album Property": the album's name, folder, author, design screen size, description, its
// user fields and the about texts the player shows. It changes the album it is given
// (fields at once, the rest on OK); the caller hands it a copy when Cancel must undo both.
class frmAlbum : public QDialog {
    Q_OBJECT
public:
    frmAlbum(QWidget* owner, Prompts prompts);

    // An empty save path is a new album: the folder may be chosen, the dates are now and the
    // design size is the screen's.
    void init(clsAlbum& album, const QString& savePath);
    bool bolOKPress() const { return m_ok; }
    QString SavePath() const { return m_savePath; }

    void accept() override;
    void reject() override;

    QTabWidget* tabs() const { return m_tabs; }
    QLineEdit* txtAlbumName() const { return m_name; }
    QLineEdit* txtSavePath() const { return m_folder; }
    QPushButton* cmdBrowse() const { return m_browse; }
    QLineEdit* txtAuthor() const { return m_author; }
    QSpinBox* txtWidth() const { return m_width; }
    QSpinBox* txtHeight() const { return m_height; }
    QLabel* lblCreateDate() const { return m_created; }
    QLabel* lblModifiedDate() const { return m_modified; }
    QPlainTextEdit* txtDescription() const { return m_description; }
    QListWidget* lstField() const { return m_fields; }
    QLineEdit* txtFieldName() const { return m_fieldName; }
    QSpinBox* txtFieldWidth() const { return m_fieldWidth; }
    QSpinBox* txtSequence() const { return m_sequence; }
    QCheckBox* chkVisible() const { return m_visible; }
    // optType(0..3): "Long", "Single", "Date", "String".
    QRadioButton* optType(int index) const { return m_types[std::size_t(index)]; }
    QPushButton* cmdAddField() const { return m_addField; }
    QPushButton* cmdDeleteField() const { return m_deleteField; }
    QLineEdit* txtHTTP() const { return m_http; }
    QLineEdit* txtEMail() const { return m_email; }
    QPlainTextEdit* txtInfo() const { return m_info; }
    QPushButton* cmdOK() const { return m_okButton; }
    QPushButton* cmdCancel() const { return m_cancelButton; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeGeneralPage();
    QWidget* makeFieldPage();
    QWidget* makeAboutPage();

    void refillFields(int row);
    void showField(int row);
    QString selectedField() const;
    void storeFieldAttributes();
    void moveField();
    bool checkFieldName(); // false: refused, the focus stays
    void addField();
    void deleteField();
    void browse();
    bool refuse(QWidget* box, const QString& message);

    Prompts m_prompts;
    clsAlbum* m_album = nullptr;
    QString m_savePath;
    AlbumDate m_createDate;
    bool m_ok = false;
    bool m_showing = false; // the field page is being filled, not edited

    QTabWidget* m_tabs = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_folder = nullptr;
    QPushButton* m_browse = nullptr;
    QLineEdit* m_author = nullptr;
    QSpinBox* m_width = nullptr;
    QSpinBox* m_height = nullptr;
    QLabel* m_created = nullptr;
    QLabel* m_modified = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QListWidget* m_fields = nullptr;
    QLineEdit* m_fieldName = nullptr;
    QSpinBox* m_fieldWidth = nullptr;
    QSpinBox* m_sequence = nullptr;
    QCheckBox* m_visible = nullptr;
    std::array<QRadioButton*, 4> m_types{};
    QPushButton* m_addField = nullptr;
    QPushButton* m_deleteField = nullptr;
    QLineEdit* m_http = nullptr;
    QLineEdit* m_email = nullptr;
    QPlainTextEdit* m_info = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
