/*
 * Puts two stacked, auto-repeating arrow buttons beside a line edit. Each click calls stepBy with
 * +1 or -1. stepBy reads the box's text as a number, snaps it onto the step grid, moves it, clamps
 * it to the limits and writes the formatted text back, so the box's own change handling sees the
 * result.
 */
#include "editor/windows/UpDown.h"

#include "editor/core/PrintLayout.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Arrows never take focus, so typing stays in the buddy box. Auto-repeat turns a held button into
// repeated clicks of one step each. The ignored vertical policy lets the two buttons split
// whatever height the layout gives.
QToolButton* arrow(QWidget* parent, Qt::ArrowType type) {
    auto* button = new QToolButton(parent);
    button->setArrowType(type);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    button->setFixedWidth(17);
    button->setMinimumHeight(4);
    return button;
}

} // namespace

UpDown::UpDown(QLineEdit* buddy, double minimum, double maximum, double step, QWidget* parent)
    : QWidget(parent), m_buddy(buddy), m_minimum(minimum), m_maximum(maximum), m_step(step) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_up = arrow(this, Qt::UpArrow);
    m_down = arrow(this, Qt::DownArrow);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

void UpDown::stepBy(int steps) {
    if (!m_buddy) return;
    // From a number between steps (a typed 12.3), the first step lands on the step's grid.
    const double value = BoxValue(m_buddy->text());
    // Going down from 12.3 with step 1 gives ceil(12.3) - 1 = 12. The 1e-9 keeps a value already
    // on the grid, such as 12 computed as 11.9999999999, from snapping to the wrong side and
    // skipping a step.
    double next = steps > 0 ? std::floor(value / m_step + 1e-9) * m_step + steps * m_step
                            : std::ceil(value / m_step - 1e-9) * m_step + steps * m_step;
    // A step past a limit stops at the limit; with limits -1000 and 1000, 999.5 stepped up gives
    // 1001 and then 1000.
    next = std::clamp(next, m_minimum, m_maximum);
    m_buddy->setText(PercentText(next));
}
