/*
 * Relabels a form's controls from caption entries. It reads the profile file, then takes the
 * entries of the section named after the form, first from the player's own text in the user's
 * language and otherwise from the profile text. Each key is matched against every named child
 * widget by its object name plus any index property. setControlName is the other half of that
 * scheme: it gives array controls the index that controlKey later appends.
 */
#include "player/windows/ApplyCaptions.h"

#include "player/core/Captions.h"
#include "player/core/PlayerSession.h"
#include "util/QuoralisError.h"
#include "util/clsFileAndRegProcess.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

// A negative index leaves the index property unset, so controlKey uses the bare object name.
void setControlName(QWidget* control, const char* name, int index) {
    control->setObjectName(QString::fromUtf8(name));
    if (index >= 0) control->setProperty("index", index);
}

namespace {

// Example: object name lblItem with index 2 gives lblItem2, which the key lblItem2_Caption
// matches.
QString controlKey(const QWidget* control) {
    const QVariant index = control->property("index");
    return control->objectName() + (index.isValid() ? QString::number(index.toInt()) : QString());
}

// Widgets of any other type keep their text; only their tool tip can still change.
void setCaption(QWidget* control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* frame = qobject_cast<QGroupBox*>(control))
        frame->setTitle(text);
}

} // namespace

void ApplyCaptions(QWidget* form, const PlayerSession& session) {
    QString text;
    try {
        text = clsFileAndRegProcess().getTxtFileContent(session.profilePath());
    } catch (const QuoralisError&) {
        return; // an unreadable profile keeps the design texts
    }
    // The user's language first, where the player carries it; then the profile's texts.
    auto entries = captionEntries(localCaptionsText(QLocale()), form->objectName());
    if (entries.isEmpty()) entries = captionEntries(text, form->objectName());
    if (entries.isEmpty()) return;
    // Collected once for all entries; controls without an object name are skipped below, since
    // their key would be empty or a bare number.
    const auto controls = form->findChildren<QWidget*>();
    for (const auto& [key, value] : entries) {
        // The title key is handled before any control is tried, so a control named Form never
        // receives it as a caption.
        if (key.compare(QLatin1String("Form_Caption"), Qt::CaseInsensitive) == 0) {
            form->setWindowTitle(value);
            continue;
        }
        for (QWidget* control : controls) {
            if (control->objectName().isEmpty()) continue;
            const QString base = controlKey(control);
            // Comparison ignores case, so every control whose key differs only in case from the
            // entry is set.
            if (key.compare(base + QLatin1String("_Caption"), Qt::CaseInsensitive) == 0)
                setCaption(control, value);
            else if (key.compare(base + QLatin1String("_ToolTipText"), Qt::CaseInsensitive) == 0)
                control->setToolTip(value);
        }
    }
}
