#include "editor/windows/Prompts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

Prompts Prompts::dialogs() {
    Prompts p;
    p.askText = [](QWidget* parent, const QString& prompt, const QString& preset) {
        return QInputDialog::getText(parent, QApplication::applicationDisplayName(), prompt,
                                     QLineEdit::Normal, preset);
    };
    p.askYesNo = [](QWidget* parent, const QString& text) {
        return QMessageBox::question(parent, QApplication::applicationDisplayName(), text,
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    };
    p.showMessage = [](QWidget* parent, const QString& title, const QString& text) {
        QMessageBox::information(parent, title, text);
    };
    p.chooseAlbumFile = [](QWidget* parent, const QString& startPath) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Open"), startPath,
                                            QStringLiteral("Quoralis Files(*.vq2)"));
    };
    p.choosePictureFiles = [](QWidget* parent, const QString& startFolder) {
        return QFileDialog::getOpenFileNames(
            parent, QStringLiteral("Import Photos"), startFolder,
            QStringLiteral("BMP or JPG File(*.bmp *.jpg *.jpeg *.BMP *.JPG *.JPEG);;BMP File(*.bmp *.BMP);;"
                           "JPG File(*.jpg *.jpeg *.JPG *.JPEG);;All Files (*)"));
    };
    p.chooseNewAlbum = [](QWidget* parent, QString& folder, QString& name) {
        bool ok = false;
        name = QInputDialog::getText(parent, QStringLiteral("New Album"), QStringLiteral("Album Name :"),
                                     QLineEdit::Normal, QStringLiteral("Album"), &ok)
                   .trimmed();
        if (!ok) return false;
        folder = QFileDialog::getExistingDirectory(parent, QStringLiteral("Save Path :"), QDir::homePath());
        return !folder.isEmpty();
    };
    return p;
}
