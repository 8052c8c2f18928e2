#pragma once

#include <QDialog>

class PlayerSession;

// The album's about box: name, author, web and mail links, last change and design size,
// description and other information.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(PlayerSession& session, QWidget* parent = nullptr);

private:
    void openWeb();
    void openMail();

    PlayerSession& m_session;
};
