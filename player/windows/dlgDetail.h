#pragma once

#include <QDialog>
#include <QList>

class DigitBox;
class PlayerSession;
class QLabel;

// The parameters of one configured effect: a row per parameter, labelled with its key text
// (help included) and holding its value. OK writes every row; closing otherwise discards.
class dlgDetail : public QDialog {
    Q_OBJECT
public:
    dlgDetail(PlayerSession& session, int lngEffectNum, QWidget* parent = nullptr);

    int lngEffectNum() const { return m_effectNum; }
    int rowCount() const { return int(txtValue.size()); }
    DigitBox* valueBox(int k) const { return txtValue.value(k); }

    void OKButton_Click();

private:
    PlayerSession& m_session;
    int m_effectNum;
    QString m_section;
    QList<QLabel*> lblItem;
    QList<DigitBox*> txtValue;
};
