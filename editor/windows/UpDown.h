#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// An up-down control beside a text box (its buddy): the arrows step the number the box
// holds within the limits and write it back as text, so the box's change handling runs as
// if the number had been typed.
class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QLineEdit* buddy, double minimum, double maximum, double step, QWidget* parent);

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }
    // One step up (+1) or down (-1).
    void stepBy(int steps);

private:
    QLineEdit* m_buddy;
    double m_minimum;
    double m_maximum;
    double m_step;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
};
