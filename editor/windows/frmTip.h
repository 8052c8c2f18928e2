#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;

// "Tip of the Day": a random line of "TIPOFDAY.TXT" from the program folder. It never opens
// while Current/ShowTips reads as 0.
class frmTip : public QDialog {
    Q_OBJECT
public:
    // nullptr when tips are switched off.
    static frmTip* create(QWidget* owner, const QString& tipsFile = {});

    QString tipText() const;
    QCheckBox* chkLoadTipsAtStartup() const { return m_check; }
    void nextTip();

private:
    frmTip(QWidget* owner, const QString& tipsFile);
    bool loadTips(const QString& path);

    QStringList m_tips;
    QLabel* m_tip = nullptr;
    QCheckBox* m_check = nullptr;
};
