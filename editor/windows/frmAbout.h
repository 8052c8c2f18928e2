#pragma once

#include <QDialog>

// "About Pictorum": the program's picture, title and version.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
};
