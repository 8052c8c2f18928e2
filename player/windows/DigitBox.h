#pragma once

#include <QLineEdit>

// A text box that takes only the digits 0 to 9 (and editing keys); any other character is
// discarded, with the system beep when `beep` is set.
class DigitBox : public QLineEdit {
    Q_OBJECT
public:
    explicit DigitBox(bool beep, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_beep;
};
