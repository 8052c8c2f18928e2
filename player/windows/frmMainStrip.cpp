// The thumbnail strip of frmMain's side panel.
#include "player/windows/frmMain.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>

namespace {

// Slot geometry in pixels of PT: the highlight's size sets the pitch.
QRect slotRect(const QLabel* lblBack, int i, int scroll) {
    // Slot i sits one highlight height below slot i-1 and is inset 4 px on every side, then
    // shifted up by the scroll. For example, with a highlight of 80 px, slot 2 and a scroll of 30,
    // the top is 160+4-30 = 134 and the height is 72.
    return QRect(4, lblBack->height() * i + 4 - scroll, lblBack->width() - 8, lblBack->height() - 8);
}

} // namespace

void frmMain::hideStrip() {
    lblBack->hide();
    for (QLabel* slot : imgThumbnail)
        slot->hide();
}

void frmMain::buildStrip() {
    // Hiding everything first leaves slots beyond a shorter new strip hidden; only the first
    // strip.size() slots are shown again below.
    hideStrip();
    V->setEnabled(false);
    const auto& strip = m_sequence.thumbnailSlots();
    while (imgThumbnail.size() < strip.size()) {
        // Slot controls are made when the strip is longer than ever before and kept.
        auto* slot = new QLabel(PT);
        slot->setObjectName("imgThumbnail");
        slot->setProperty("index", int(imgThumbnail.size()));
        slot->setProperty("slot", int(imgThumbnail.size()));
        slot->setScaledContents(true);
        slot->setCursor(Qt::PointingHandCursor);
        slot->installEventFilter(this);
        imgThumbnail.push_back(slot);
    }
    for (std::size_t i = 0; i < strip.size(); ++i) {
        QLabel* slot = imgThumbnail[i];
        slot->setPixmap(QPixmap(strip[i].thumbnailPath));
        slot->setToolTip(strip[i].tag);
        slot->setProperty("tag", strip[i].tag);
        slot->setGeometry(slotRect(lblBack, int(i), 0));
        slot->show();
        slot->raise();
    }
    // With signals blocked, the reset to 0 emits no valueChanged; the slots were already placed
    // for scroll 0 in the loop above.
    V->blockSignals(true);
    V->setValue(0);
    V->blockSignals(false);
    updateScrollRange();
}

void frmMain::updateScrollRange() {
    // From the top of the first slot's highlight to the bottom of the last one's.
    const int count = int(m_sequence.thumbnailSlots().size());
    // For example, 5 slots with an 80 px highlight in a 300 px panel give 400-300 = 100. A strip
    // that fits gives 0, and the bar stays disabled.
    const int max = std::max(0, count * lblBack->height() - PT->height());
    V->setRange(0, max);
    V->setEnabled(max != 0);
    if (max != 0) {
        // Both steps are capped at the range, so one step never jumps past the end.
        V->setPageStep(std::min(PT->height(), max));
        V->setSingleStep(std::min(lblBack->height(), max));
    }
}

void frmMain::layoutSlots() {
    const std::size_t count = m_sequence.thumbnailSlots().size();
    for (std::size_t i = 0; i < count && i < imgThumbnail.size(); ++i)
        imgThumbnail[i]->setGeometry(slotRect(lblBack, int(i), V->value()));
}

void frmMain::placeHighlight(int slot) {
    if (slot < 0 || slot >= int(imgThumbnail.size())) return;
    // The 4 px lift undoes the inset of slotRect, so the highlight frames the slot; lower() keeps
    // it behind the thumbnails.
    lblBack->move(0, imgThumbnail[std::size_t(slot)]->y() - 4);
    lblBack->show();
    lblBack->lower();
}

void frmMain::keepSlotVisible(int slot) {
    if (slot < 0 || slot >= int(imgThumbnail.size())) return;
    const QRect r = imgThumbnail[std::size_t(slot)]->geometry();
    // QRect::bottom() is top+height-1, hence the +1, and the 4 px margin keeps the highlight in
    // view. For example, a slot at 280 with height 72 in a 300 px panel ends at 356, so the scroll
    // grows by 56.
    if (r.bottom() + 1 + 4 > PT->height())
        V->setValue(V->value() + r.bottom() + 1 + 4 - PT->height());
    else if (r.top() - 4 < 0)
        V->setValue(V->value() + r.top() - 4);
}
