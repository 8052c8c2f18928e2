#pragma once

#include <QDialog>
#include <QList>

class DigitBox;
class PlayerSession;
class QLabel;
class QScrollBar;

// The effect mix dialog: one row per configured effect with its name, share, description,
// a weight slider and, for effects with parameters, a button to their detail dialog; and the
// still time. Sliders write the shares at once; OK writes the still time.
class dlgParameter : public QDialog {
    Q_OBJECT
public:
    explicit dlgParameter(PlayerSession& session, QWidget* parent = nullptr);

    int rowCount() const { return int(sldAdjust.size()); }
    QScrollBar* slider(int r) const { return sldAdjust.value(r); }
    QLabel* percentLabel(int r) const { return lblPercent.value(r); }

private:
    void applyTexts(QWidget* rows);
    void sldAdjust_Change(int r);
    void OKButton_Click();

    PlayerSession& m_session;
    QList<QLabel*> lblPercent;
    QList<QScrollBar*> sldAdjust;
    DigitBox* txtStaticSecond;
    bool m_inChange = false;
};
