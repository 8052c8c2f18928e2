#pragma once

#include <QApplication>
#include <QLabel>

// A long step of the main window: its text in status panel 1 and the busy pointer, both put
// back on every way out.
class StatusScope {
public:
    StatusScope(QLabel* panel, const QString& text) : m_panel(panel), m_previous(panel->text()) {
        show(text);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~StatusScope() {
        QApplication::restoreOverrideCursor();
        show(m_previous);
    }
    StatusScope(const StatusScope&) = delete;
    StatusScope& operator=(const StatusScope&) = delete;

    void show(const QString& text) {
        m_panel->setText(text);
        m_panel->repaint();
    }

private:
    QLabel* m_panel;
    QString m_previous;
};
