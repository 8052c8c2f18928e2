#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QSize>
#include <QString>

class QAction;
class QWidget;

// A keyed picture list, as the menu pictures are kept by the window that owns the menus.
using MenuImageList = QMap<QString, QImage>;
// Captions by tag; keys compare without case.
using MenuCaptions = QHash<QString, QString>;

// Pictures in front of menu items, chosen by the item's tag, and captions copied into tags
// or replaced by texts looked up by tag. A window's "menu controls" are the actions of its
// menu bar, depth first; an action's caption is its text (with the "&" of the access key,
// without the shortcut) and its tag the property "Tag". A menu handle is the menu bar or
// one of its menus. Holds no state.
class clsSystemMnu {
public:
    // The window's menu bar (nullptr when it has none).
    QWidget* getMenuHandle(QWidget* hwnd) const;
    // The item's text as the menu shows it: caption, and a tab and the shortcut when it has
    // one. A separator, a position past the end or no menu gives "".
    QString getMenuStr(QWidget* hMenu, int nPos) const;
    // The tag of the first menu control whose caption equals the item's text (without the
    // shortcut part); "" when none does.
    QString getMenuItemTag(QWidget* frmObject, QWidget* lMenuHand, int nPos) const;
    // Gives every item whose tag is a key of imgObject that picture, reduced to the check-mark
    // size, depth first through the submenus. Each picture is kept alive by the window's
    // holder list "imgOnlyForBmpMenu". imgObjectCheck is only passed on (the same picture
    // serves checked and unchecked). An empty checkMark asks the style for its size.
    void setMenuBmp(QWidget* frmObject, QWidget* lngMenuHand, const MenuImageList& imgObject,
                    const MenuImageList* imgObjectCheck = nullptr, QSize checkMark = {}) const;
    void setMenuTagAsCaption(QWidget* frmObject) const;
    // A caption changes only when the collection has a non-empty text for its tag.
    void setMenuCaptionByTagAndCollection(QWidget* frmObject,
                                          const MenuCaptions& CollectionSavedTagAndCaption) const;

    // The window's menu controls in order.
    static QList<QAction*> menuControls(QWidget* frmObject);
    // The pictures the window keeps for its menus, oldest first; the last one is the empty
    // holder that waits for the next item.
    static QList<QImage> menuBitmapHolders(QWidget* frmObject);
    static QString Tag(const QAction* action);
    static void setTag(QAction* action, const QString& tag);
    // The check-mark size the style draws, in pixels.
    static QSize menuCheckMarkDimensions(QWidget* window);
};
