#pragma once

#include "editor/compose/ObjectDrag.h"
#include "editor/compose/PhotoCompositor.h"
#include "editor/core/PhotoLayers.h"
#include "editor/windows/Prompts.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QImage>
#include <array>
#include <functional>
#include <memory>

class PhotoCanvas;
class QAbstractButton;
class QCheckBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QListWidget;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QUndoStack;
class clsAlbum;
class clsCategory;
class clsLayer;
class clsObjectInLayer;
class clsPhoto;

// The photo editor: one photo composed as its result picture will be, with a floating panel
// of its layers, the commands that add and remove layers and objects, and the selected
// object's values. Every edit changes the album at once and can be undone while the window
// is open; Exit writes the result picture.
class frmEditPhoto : public QDialog {
    Q_OBJECT
public:
    frmEditPhoto(QWidget* owner, Prompts prompts);
    ~frmEditPhoto() override;

    // The photo's layers must be loaded; the background is of the design size.
    void init(clsAlbum& album, clsCategory& category, clsPhoto& photo, const QImage& backGroundPicture);

    // False while a composition runs.
    bool PaintOver() const { return m_paintOver; }
    bool changed() const { return m_changed; }
    clsLayer* mCurrentLayer() const { return m_layer.get(); }
    clsObjectInLayer* mCurrentObject() const { return m_object.get(); }
    void setmCurrentLayer(const std::shared_ptr<clsLayer>& layer);
    void setmCurrentObject(const std::shared_ptr<clsObjectInLayer>& object);

    PhotoCanvas* canvas() const { return m_canvas; }
    QWidget* panel() const { return m_panel; }
    QListWidget* L() const { return m_layers; }
    QAbstractButton* cmd(int index) const { return m_cmd[std::size_t(index)]; }
    QCheckBox* chk(int index) const { return m_chk[std::size_t(index)]; }
    QRadioButton* Opt(int index) const { return m_opt[std::size_t(index)]; }
    // Txt(0..4) and Txt(6) are whole numbers; Txt(5), the opacity, is not.
    QSpinBox* Txt(int index) const { return m_txt[std::size_t(index)]; }
    QDoubleSpinBox* opacityBox() const { return m_opacity; }
    QUndoStack* undoStack() const { return m_undo; }

    // The printer the print button uses (the main window's); none: the button does nothing.
    void setPrinter(QPrinter* printer) { m_printer = printer; }
    Prompts& prompts() { return m_prompts; }

    // The window's Exit: the result picture (and the thumbnail when asked) written, closed.
    void Exit();
    // Where the outline's handle `n` (1..8) lies on the canvas.
    QPointF handlePoint(int n) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    void done(int result) override;

private:
    friend class PhotoEditCommand;

    QWidget* makePanel();
    void start();
    void fitCanvas();
    void placeCanvas(QSize size);
    void setPageView(int percent);
    void PaintPhoto();
    void paintFinished();
    void refillLayers();
    void showObjectValues();
    DragArea objectArea() const;
    std::optional<Quad> outlineOf(const clsObjectInLayer& object) const;
    void togglePanel();
    // The photo at the design size: the canvas when it has that size, else composed anew.
    QImage designPicture();

    // One undoable edit: the layers before and after `change`, the files it stops using
    // (m_dropped) and the files it added to the store (m_added).
    struct Selection {
        QString layer;
        int object = 0;
    };
    Selection selection() const;
    void edit(const QString& text, const std::function<void()>& change);
    void pushEdit(const QString& text, const QStringList& before, const Selection& selectedBefore);
    void restoreLayers(const QStringList& texts, const QString& layerName, int objectIndex);
    int objectIndexOf(const clsObjectInLayer* object) const;

    void AddLayer();
    void DelLayer();
    void MoveLayer(bool up);
    void AddFromFile();
    void DeleteObject();
    void TextCommand();
    void applyLocation();
    void applySize();
    void applyAngle(int angle);
    void applyOpacity();
    void SaveAs();
    void SetWallpaper();
    void PrintPicture();
    // "Add Frame" (frame library) or "Add Picture" (picture object library).
    void AddLibraryPicture(bool frame);
    // "Use Border": the selected object's alpha border from the mask picture library.
    void UseBorder();

    void canvasPressed(QPointF point, Qt::MouseButton button);
    void canvasMoved(QPointF point, Qt::MouseButtons buttons);
    void canvasReleased(QPointF point, Qt::MouseButton button);

    Prompts m_prompts;
    QPrinter* m_printer = nullptr;
    clsAlbum* m_album = nullptr;
    clsCategory* m_category = nullptr;
    clsPhoto* m_photo = nullptr;
    QImage m_background;
    PhotoCompositor m_compositor;
    PendingReleases m_pending;
    QStringList m_dropped, m_added;
    QUndoStack* m_undo = nullptr;
    std::shared_ptr<clsLayer> m_layer;
    std::shared_ptr<clsObjectInLayer> m_object;
    bool m_paintOver = true;
    bool m_paintAgain = false;
    bool m_changed = false;
    bool m_zoomed = false; // the user chose the page view: resizing no longer refits
    bool m_showing = false;
    QFutureWatcher<PhotoComposeResult>* m_paint = nullptr;
    PhotoComposeJob m_job;
    PhotoComposeBinding m_binding;

    // A drag of a handle: its kind, the press point, the outline then and the layers then.
    DragHandle m_drag = DragHandle::None;
    QPointF m_pressPoint;
    Quad m_pressOutline;
    QStringList m_beforeDrag;
    Selection m_selectedBeforeDrag;
    // The panel's drag by its title.
    bool m_panelDrag = false;
    QPoint m_panelPress;

    QWidget* m_grey = nullptr;
    PhotoCanvas* m_canvas = nullptr;
    QWidget* m_panel = nullptr;
    QLabel* m_title = nullptr;
    QListWidget* m_layers = nullptr;
    std::array<QAbstractButton*, 13> m_cmd{};
    std::array<QCheckBox*, 7> m_chk{};
    std::array<QRadioButton*, 4> m_opt{};
    std::array<QSpinBox*, 7> m_txt{};
    QDoubleSpinBox* m_opacity = nullptr;
};
