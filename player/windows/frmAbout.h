#pragma once

#include <QDialog>

class GB;

// The album's about box: name, author, web and mail links, last change and design size,
// description and other information.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(GB& gb, QWidget* parent = nullptr);

private:
    void openWeb();
    void openMail();

    GB& m_gb;
};
