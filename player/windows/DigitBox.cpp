/*
 * Filters typed characters so only single digits reach the line edit; keys with no printable text,
 * such as Backspace or the arrows, pass straight through.
 */
#include "player/windows/DigitBox.h"

#include <QApplication>
#include <QKeyEvent>

DigitBox::DigitBox(bool beep, QWidget* parent) : QLineEdit(parent), m_beep(beep) {}

void DigitBox::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint();
    if (printable && !(text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'9')) {
        if (m_beep) QApplication::beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
