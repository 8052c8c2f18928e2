#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

class GB;

// One transition from the old picture to the new one, walked step by step. The slide show
// paces the steps on a timer; the recorder takes every step as a frame and never waits.
// Both walk the same steps, so what is recorded is what is shown.
class TransitionRun {
public:
    // Prepares the pictures at `size` (old and new scaled to it) and picks the effect by the
    // shares of the player profile. `isVCD` selects the fixed step counts of AVI export.
    TransitionRun(const GB& gb, const QImage& background, const QImage& oldPicture, const QImage& newPicture,
                  QSize size, bool isVCD);
    ~TransitionRun();
    TransitionRun(const TransitionRun&) = delete;
    TransitionRun& operator=(const TransitionRun&) = delete;

    // Draws the next step into display(); false when the transition has ended (an effect
    // name that names no effect ends at once: a cut).
    bool step();
    // The display picture: the old picture before the first step.
    const QImage& display() const;
    // The least time a shown step stays on screen before the next one.
    int stepIntervalMs() const;
    QString effectName() const { return m_name; }
    // The description of a failure inside the effect ("" when none); the effect ended there.
    QString error() const { return m_error; }

    // The picture at the size of the display: scaled, or black when there is none.
    static QImage fitted(const QImage& picture, QSize size);

private:
    struct Engine;
    std::unique_ptr<Engine> m_engine;
    QImage m_display;
    QImage m_final;
    QString m_name;
    QString m_error;
};
