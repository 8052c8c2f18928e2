/*
 * Reads and changes a window's menu items as QActions: shown texts, tags kept in the dynamic
 * property "Tag", captions and icons. menuControls gathers the menu bar's actions depth first, and
 * getMenuItemTag maps a position in one menu to a tag by matching that item's text, minus the
 * shortcut, against their captions. setMenuBmp looks pictures up by those tags, scales them and
 * parks each in a holder object parented to the window. Tags start empty, so tag lookups find
 * nothing until setTag or setMenuTagAsCaption fills them.
 */
#include "menu/clsSystemMnu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>

namespace {

const char* const kTagProperty = "Tag";
const char* const kHolderName = "imgOnlyForBmpMenu";

// The window's picture holders: pictures that live as long as the window.
class MenuBitmapHolder : public QObject {
public:
    // Starts with one null image, the slot the next picture fills, so the list always ends in a
    // null entry.
    explicit MenuBitmapHolder(QObject* parent) : QObject(parent) {
        setObjectName(QString::fromLatin1(kHolderName));
        pictures.append(QImage());
    }
    QList<QImage> pictures;
};

// Matches the name without case; the dynamic_cast skips any other child that merely shares the
// name.
MenuBitmapHolder* holderOf(QWidget* window, bool create) {
    for (QObject* child : window->children())
        if (child->objectName().compare(QLatin1String(kHolderName), Qt::CaseInsensitive) == 0)
            if (auto* holder = dynamic_cast<MenuBitmapHolder*>(child)) return holder;
    return create ? new MenuBitmapHolder(window) : nullptr;
}

QList<QAction*> itemsOf(QWidget* menu) {
    return menu ? menu->actions() : QList<QAction*>();
}

// Adds each non-separator action and, for a submenu, its items right after it, which gives the
// depth-first order.
void collectControls(QWidget* menu, QList<QAction*>& out) {
    for (QAction* action : itemsOf(menu)) {
        if (action->isSeparator()) continue;
        out.append(action);
        if (action->menu()) collectControls(action->menu(), out);
    }
}

} // namespace

QWidget* clsSystemMnu::getMenuHandle(QWidget* hwnd) const {
    if (!hwnd) return nullptr;
    // For a main window this is menuWidget(), which need not be a QMenuBar; other windows need a
    // direct QMenuBar child.
    if (auto* main = qobject_cast<QMainWindow*>(hwnd)) return main->menuWidget();
    return hwnd->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
}

QString clsSystemMnu::getMenuStr(QWidget* hMenu, int nPos) const {
    const QList<QAction*> items = itemsOf(hMenu);
    if (nPos < 0 || nPos >= items.size() || items[nPos]->isSeparator()) return {};
    const QAction* item = items[nPos];
    QString text = item->text();
    if (!item->shortcut().isEmpty())
        text += QLatin1Char('\t') + item->shortcut().toString(QKeySequence::NativeText);
    return text.remove(QChar(0));
}

QString clsSystemMnu::getMenuItemTag(QWidget* frmObject, QWidget* lMenuHand, int nPos) const {
    QString text = getMenuStr(lMenuHand, nPos);
    const int tab = text.lastIndexOf(QLatin1Char('\t'));
    if (tab >= 0) text = text.left(tab).trimmed();
    // The first control with that caption wins, so two items both captioned "&Save" both get the
    // first one's tag.
    for (QAction* control : menuControls(frmObject))
        if (control->text() == text) return Tag(control);
    return {};
}

void clsSystemMnu::setMenuBmp(QWidget* frmObject, QWidget* lngMenuHand, const MenuImageList& imgObject,
                              const MenuImageList* imgObjectCheck, QSize checkMark) const {
    if (!frmObject || !lngMenuHand) return;
    if (!imgObjectCheck) imgObjectCheck = &imgObject;
    // Settled once here and passed down, so every submenu scales to the same size.
    if (checkMark.isEmpty()) checkMark = menuCheckMarkDimensions(frmObject);
    const QList<QAction*> items = itemsOf(lngMenuHand);
    for (int p = 0; p < items.size(); ++p) {
        const QString tag = getMenuItemTag(frmObject, lngMenuHand, p);
        const QImage picture = tag.isEmpty() ? QImage() : imgObject.value(tag);
        if (!picture.isNull()) {
            // Aspect ratio is dropped: a 32 by 8 picture becomes 13 by 13 when checkMark is 13 by
            // 13.
            const QImage bitmap = picture.scaled(checkMark, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            MenuBitmapHolder* holder = holderOf(frmObject, true);
            // Fills the trailing empty slot and opens a new one: three pictures leave four
            // entries.
            holder->pictures.last() = bitmap;
            holder->pictures.append(QImage());
            items[p]->setIcon(QIcon(QPixmap::fromImage(bitmap)));
            items[p]->setIconVisibleInMenu(true);
        }
        if (items[p]->menu()) setMenuBmp(frmObject, items[p]->menu(), imgObject, imgObjectCheck, checkMark);
    }
}

void clsSystemMnu::setMenuTagAsCaption(QWidget* frmObject) const {
    for (QAction* control : menuControls(frmObject))
        setTag(control, control->text());
}

void clsSystemMnu::setMenuCaptionByTagAndCollection(QWidget* frmObject,
                                                    const MenuCaptions& CollectionSavedTagAndCaption) const {
    for (QAction* control : menuControls(frmObject)) {
        const QString tag = Tag(control);
        if (tag.isEmpty()) continue;
        // QHash keys compare with case, so the collection is scanned for a key equal without case;
        // if two keys differ only in case, the one met first in hash order decides.
        for (auto it = CollectionSavedTagAndCaption.begin(); it != CollectionSavedTagAndCaption.end(); ++it) {
            if (it.key().compare(tag, Qt::CaseInsensitive) != 0) continue;
            if (!it.value().isEmpty()) control->setText(it.value());
            break;
        }
    }
}

QList<QAction*> clsSystemMnu::menuControls(QWidget* frmObject) {
    QList<QAction*> controls;
    collectControls(clsSystemMnu().getMenuHandle(frmObject), controls);
    return controls;
}

QList<QImage> clsSystemMnu::menuBitmapHolders(QWidget* frmObject) {
    const MenuBitmapHolder* holder = frmObject ? holderOf(frmObject, false) : nullptr;
    // Without a holder the result looks like a fresh holder: one null image.
    return holder ? holder->pictures : QList<QImage>{QImage()};
}

QString clsSystemMnu::Tag(const QAction* action) {
    return action->property(kTagProperty).toString();
}

void clsSystemMnu::setTag(QAction* action, const QString& tag) {
    action->setProperty(kTagProperty, tag);
}

QSize clsSystemMnu::menuCheckMarkDimensions(QWidget* window) {
    const QStyle* style = window ? window->style() : nullptr;
    // The style's small icon size, or 16 pixels when there is no window or style.
    const int side = style ? style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, window) : 16;
    return {side, side};
}
