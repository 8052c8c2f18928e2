// The photo editor driven as a user drives it: layers, objects, drags, undo, Exit.
#include "WindowFixture.h"
#include "editor/compose/ResultPictures.h"
#include "editor/windows/PhotoCanvas.h"
#include "editor/windows/frmEditPhoto.h"
#include "editor/windows/frmInputText.h"
#include "editor/windows/frmPrintPreview.h"
#include <QPlainTextEdit>
#include <QPushButton>
#include "model/AlbumFile.h"
#include "model/AlbumFolder.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsLayer.h"
#include "model/clsObjectInLayer.h"
#include "model/clsPhoto.h"
#include "model/colCategory.h"
#include "model/colClsLayer.h"
#include "model/colObjectInLayer.h"
#include "model/colPhoto.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QDoubleSpinBox>
#include "editor/compose/PhotoRender.h"
#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QUndoStack>

namespace {

class PhotoEditorTest : public WindowFixture {
protected:
    // Polls for up to 20 s until the editor reports its paint is done and the canvas holds a
    // picture; it is called after each edit so that checks see the repainted state.
    static void waitForPaint(frmEditPhoto& editor) {
        QTRY_VERIFY_WITH_TIMEOUT(editor.PaintOver() && !editor.canvas()->picture().isNull(), 20000);
    }
    static QStringList layerRows(frmEditPhoto& editor) {
        QStringList rows;
        for (int i = 0; i < editor.L()->count(); ++i)
            rows << editor.L()->item(i)->text();
        return rows;
    }
    // Needs exactly one row with this exact name. A failed ASSERT only leaves this helper, so the
    // calling check goes on.
    static void selectLayer(frmEditPhoto& editor, const QString& name) {
        QListWidget* list = editor.L();
        const auto found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
    }
    static void click(frmEditPhoto& editor, int button) {
        QTest::mouseClick(editor.cmd(button), Qt::LeftButton);
    }
    // A drag of the canvas from `from` by `by`, in steps as a hand moves.
    static void drag(frmEditPhoto& editor, QPointF from, QPoint by) {
        QWidget* canvas = editor.canvas();
        const QPoint start = from.toPoint();
        QTest::mousePress(canvas, Qt::LeftButton, {}, start);
        // Four moves, each a quarter of `by`, with the left button held; for `by` = (40, y) the x
        // steps are 10, 20, 30 and 40, before the release at `start + by`.
        for (int step = 1; step <= 4; ++step) {
            QMouseEvent move(QEvent::MouseMove, QPointF(start + by * step / 4), canvas->mapToGlobal(QPointF(start + by * step / 4)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(canvas, &move);
        }
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, start + by);
    }
    // The photo's objects as "layer:type" in order.
    static QStringList objectsOf(clsPhoto& photo) {
        QStringList out;
        for (const auto& layer : *photo.colLayer())
            for (const auto& object : *layer->colObjectInLayer())
                out << layer->layerName() + ":" +
                           (object->ObjectType() == enumObjectType::enumText ? "text" : object->PictureFilename());
        return out;
    }
    clsPhoto& openFirstPhoto(frmMain& w) {
        w.ClickNode("CAT1");
        // Category CAT1 is opened and photo 1 (1-based) is made active; the returned reference is
        // the model object the editor will change in place.
        w.setmActivePhotoIndex(1);
        return *w.mCategory()->colPhoto()->Item(1);
    }
};

TEST_F(PhotoEditorTest, LayersAndObjectsAreEditedDraggedUndoneAndKept) {
    const QString path = makeAlbum({"One"}, 1);
    const QString picture = makePictures(1, "deco", {200, 100}).front();
    frmMain& w = openWindow(path);
    clsPhoto& photo = openFirstPhoto(w);
    bool ran = false;
    // The fixture calls this script while `EditPhoto` holds the editor open; `ran` shows that it
    // really ran.
    photoEditorScript = [&](frmEditPhoto& e) {
        ran = true;
        waitForPaint(e);
        EXPECT_EQ(layerRows(e), (QStringList{"MAIN", "Top Layer"})) << "the top layer is added, and listed last";
        EXPECT_FALSE(e.cmd(1)->isEnabled()) << "MAIN cannot be deleted";
        selectLayer(e, "Top Layer");
        EXPECT_FALSE(e.cmd(2)->isEnabled()) << "the top layer does not move";

        // The name prompt is answered from `textAnswers`; "Main" is refused against the existing
        // "MAIN", so the name check ignores case.
        textAnswers << "Main";
        click(e, 0);
        EXPECT_EQ(messages.last(), "The layer name is exists!");
        // A new layer goes below the top layer and becomes the current layer.
        textAnswers << "Deco";
        click(e, 0);
        EXPECT_EQ(layerRows(e), (QStringList{"MAIN", "Deco", "Top Layer"}));
        EXPECT_EQ(e.mCurrentLayer()->layerName(), "Deco");
        click(e, 2); // up
        waitForPaint(e);
        EXPECT_EQ(layerRows(e), (QStringList{"Deco", "MAIN", "Top Layer"}));
        EXPECT_EQ(e.mCurrentLayer()->layerName(), "Deco") << "the moved layer stays selected";
        click(e, 3); // down again
        waitForPaint(e);
        EXPECT_EQ(layerRows(e), (QStringList{"MAIN", "Deco", "Top Layer"}));

        pictureAnswer = {picture};
        click(e, 4);
        waitForPaint(e);
        ASSERT_TRUE(e.mCurrentObject());
        clsObjectInLayer& o = *e.mCurrentObject();
        // Shown at its own size on the canvas's display area.
        const QSize canvas = e.canvas()->size();
        const double areaWidth = canvas.width() * w.mCategory()->DisplayArea_WPercent();
        // A new picture keeps its pixel width as a fraction of the display area, capped at 1; for
        // example, with an 800 px area, 200 px gives 0.25.
        EXPECT_NEAR(o.WidthPercent(), std::min(1.0, 200 / areaWidth), 1e-4);

        // The move handle by (+40, -10).
        const float x0 = o.OriginStartPoint().X(), y0 = o.OriginStartPoint().Y();
        drag(e, e.handlePoint(1), QPoint(40, -10));
        waitForPaint(e);
        const double areaHeight = canvas.height() * w.mCategory()->DisplayArea_HPercent();
        // Handle 1 is the top-left corner, which moves the object; offsets are stored as fractions
        // of the display area, and Txt(0) shows X as a rounded percent.
        EXPECT_NEAR(o.OriginStartPoint().X() - x0, 40 / areaWidth, 1e-3);
        EXPECT_NEAR(o.OriginStartPoint().Y() - y0, -10 / areaHeight, 1e-3);
        EXPECT_EQ(e.Txt(0)->value(), qRound(100 * o.OriginStartPoint().X()));

        // The top-right handle straight below the top-left corner: a quarter turn.
        const QPointF corner = e.handlePoint(1);
        const QPointF topRight = e.handlePoint(3);
        // Dragging the top-right handle to 60 px below the top-left corner turns the object by 90
        // degrees, and the matching angle option becomes checked.
        drag(e, topRight, (corner + QPointF(0, 60) - topRight).toPoint());
        waitForPaint(e);
        EXPECT_EQ(o.Angle(), 90);
        EXPECT_TRUE(e.Opt(1)->isChecked());

        // Txt(4) holds the angle; it is set back to 0 so that the corner drag below grows the
        // object along the axes. A 2 px tolerance allows for rounding in the drag.
        e.Txt(4)->setValue(0);
        waitForPaint(e);
        // The bottom-right handle outward by (30, 20): bigger, the top-left corner kept.
        const float w0 = o.WidthPercent(), h0 = o.HeightPercent();
        drag(e, e.handlePoint(8), QPoint(30, 20));
        waitForPaint(e);
        EXPECT_NEAR(o.WidthPercent() - w0, 30 / areaWidth, 2 / areaWidth);
        EXPECT_NEAR(o.HeightPercent() - h0, 20 / areaHeight, 2 / areaHeight);

        // A second picture, then deleted, then the deletion undone and redone.
        pictureAnswer = {picture};
        click(e, 4);
        waitForPaint(e);
        EXPECT_EQ(objectsOf(photo).size(), 3);
        // Button 8 deletes the current object; Undo brings it back and Redo deletes it again, each
        // through the menu actions.
        click(e, 8);
        waitForPaint(e);
        EXPECT_EQ(objectsOf(photo).size(), 2);
        e.findChild<QAction*>("mnuUndo")->trigger();
        waitForPaint(e);
        EXPECT_EQ(objectsOf(photo).size(), 3);
        e.findChild<QAction*>("mnuRedo")->trigger();
        waitForPaint(e);
        EXPECT_EQ(objectsOf(photo).size(), 2);

        // A text with a field placeholder on the top layer.
        selectLayer(e, "Top Layer");
        // The text dialog is filled and confirmed by script; the text is stored as typed, with the
        // placeholder left unexpanded.
        textDialogScript = [](frmInputText& dialog) {
            dialog.txtInput()->setPlainText("Photo [@Title@]");
            QTest::mouseClick(dialog.cmd(1), Qt::LeftButton); // OK
            return dialog.bolOk();
        };
        click(e, 7);
        waitForPaint(e);
        ASSERT_TRUE(e.mCurrentObject());
        EXPECT_EQ(e.mCurrentObject()->TextContentString(), "Photo [@Title@]");
        e.Exit();
    };
    w.EditPhoto();
    EXPECT_TRUE(ran);
    const QString folder = w.mAlbum().SavePath();
    // Leaving the editor writes the photo's result picture into the album's ResultPicture folder.
    EXPECT_TRUE(QFileInfo::exists(folder + "ResultPicture/" + photo.ResultPictureFileName()));
    closeWindow();
    clsAlbum saved;
    albumfile::openAlbumFile(saved, path);
    clsCategory& one = *saved.colCategory()->Item(1);
    // Photos and layers load only on request, so both loads are needed before the objects can be
    // counted.
    one.LoadPhoto();
    clsPhoto& kept = *one.colPhoto()->Item(1);
    kept.LoadLayer();
    const QStringList objects = objectsOf(kept);
    ASSERT_EQ(objects.size(), 3);
    EXPECT_TRUE(objects[0].startsWith("MAIN:"));
    EXPECT_TRUE(objects.contains("Top Layer:text"));
    // The copy left on Deco is a picture whose name starts with "p0"; `mid(5)` drops the "Deco:"
    // prefix, leaving the file name.
    const QStringList deco = objects.filter(QRegularExpression("^Deco:p0"));
    ASSERT_EQ(deco.size(), 1) << objects.join(' ').toStdString();
    // The deleted copy's release waited for the close; the kept object still finds its file.
    EXPECT_TRUE(QFileInfo::exists(folder + "MainAlbum/" + deco[0].mid(5)));
    EXPECT_EQ(albumfolder::UsageCount(deco[0].mid(5), folder), 1);
}

TEST_F(PhotoEditorTest, TheCanvasShowsWhatTheResultPictureRunMakes) {
    const QString path = makeAlbum({"One"}, 1);
    const QString picture = makePictures(1, "deco", {120, 80}).front();
    frmMain& w = openWindow(path);
    clsPhoto& photo = openFirstPhoto(w);
    QImage canvas;
    photoEditorScript = [&](frmEditPhoto& e) {
        waitForPaint(e);
        // Txt(6) is the zoom, and 100 shows the photo at its design size of 1024×768, the size the
        // command-line render makes.
        e.Txt(6)->setValue(100); // the design size
        waitForPaint(e);
        selectLayer(e, "Top Layer");
        pictureAnswer = {picture};
        click(e, 4);
        waitForPaint(e);
        e.Txt(4)->setValue(30);
        waitForPaint(e);
        e.Txt(0)->setValue(e.Txt(0)->value() + 7); // moved, its preparation kept
        waitForPaint(e);
        e.opacityBox()->setValue(60);
        waitForPaint(e);
        canvas = e.canvas()->picture();
        e.Exit();
    };
    w.EditPhoto();
    const QString result = w.mAlbum().SavePath() + "ResultPicture/" + photo.ResultPictureFileName();
    closeWindow();
    ASSERT_EQ(canvas.size(), QSize(1024, 768));
    // The run remakes the picture the editor wrote.
    ASSERT_TRUE(QFile::remove(result));
    QProcess run;
    // Runs the `quoralis` program next to the test binary in render mode, which rebuilds the
    // deleted result picture from the saved album.
    run.start(QCoreApplication::applicationDirPath() + "/quoralis", {"render", path, "--quiet"});
    ASSERT_TRUE(run.waitForFinished(60000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    // Both through the same JPEG writer: the compositions must agree.
    const QString drawn = dir.filePath("canvas.jpg");
    ASSERT_TRUE(writeJpegFile(canvas, drawn));
    const QImage a = QImage(drawn).convertToFormat(QImage::Format_RGB32);
    const QImage b = QImage(result).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(a.size(), b.size());
    int worst = 0;
    // Compares every pixel channel by channel; the largest difference must be at most 1.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    EXPECT_LE(worst, 1);
}

TEST_F(PhotoEditorTest, PanelZoomOpacityAndTheCloseBox) {
    const QString path = makeAlbum({"One"}, 1);
    const QString picture = makePictures(1, "deco", {60, 40}).front();
    frmMain& w = openWindow(path);
    clsPhoto& photo = openFirstPhoto(w);
    const QString result = w.mAlbum().SavePath() + "ResultPicture/" + photo.ResultPictureFileName();
    // An empty file stands for an older result picture; editing must remove it.
    ASSERT_TRUE(QFile(result).open(QIODevice::WriteOnly)); // a result picture from before
    photoEditorScript = [&](frmEditPhoto& e) {
        waitForPaint(e);
        // F2 hides and shows the panel; one dragged off the window comes back to its edge.
        QTest::keyClick(e.canvas(), Qt::Key_F2);
        EXPECT_FALSE(e.panel()->isVisible());
        e.panel()->move(-5000, 20);
        QTest::keyClick(e.canvas(), Qt::Key_F2);
        EXPECT_TRUE(e.panel()->isVisible());
        EXPECT_EQ(e.panel()->x(), 0);

        textAnswers << "   ";
        click(e, 0);
        EXPECT_EQ(layerRows(e), (QStringList{"MAIN", "Top Layer"})) << "a blank name adds nothing";

        // Zoom 150 scales the 1024×768 design to 1536×1152, and the canvas is placed at the
        // origin.
        e.Txt(6)->setValue(150);
        waitForPaint(e);
        EXPECT_EQ(e.canvas()->size(), QSize(1536, 1152));
        EXPECT_EQ(e.canvas()->pos(), QPoint(0, 0));

        selectLayer(e, "MAIN");
        pictureAnswer = {picture};
        click(e, 4);
        waitForPaint(e);
        ASSERT_TRUE(e.mCurrentObject());
        // The picture's cache key shows whether the object was prepared again: opacity 50 only
        // sets Alpha to 0.5, while typing angle 45 prepares it again.
        const qint64 prepared = e.mCurrentObject()->Picture().cacheKey();
        e.opacityBox()->setValue(50);
        waitForPaint(e);
        EXPECT_FLOAT_EQ(e.mCurrentObject()->Alpha(), 0.5f);
        EXPECT_EQ(e.mCurrentObject()->Picture().cacheKey(), prepared) << "opacity re-prepares nothing";
        e.Txt(4)->setFocus();
        e.Txt(4)->selectAll();
        QTest::keyClicks(e.Txt(4), "45");
        QTest::keyClick(e.Txt(4), Qt::Key_Return);
        waitForPaint(e);
        // Return in the angle box sends focus back to the canvas. At 45 degrees none of the four
        // angle options is checked.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e.canvas()));
        EXPECT_NE(e.mCurrentObject()->Picture().cacheKey(), prepared);
        for (int i = 0; i < 4; ++i)
            EXPECT_FALSE(e.Opt(i)->isChecked()) << i;
        // Save As writes the canvas, and says so when it cannot.
        savePictureAnswer = dir.filePath("copy.jpg");
        messages.clear();
        // Button 10 saves the canvas picture to the answered path. A path in a folder that does
        // not exist gives one "could not be saved" message.
        click(e, 10);
        EXPECT_TRUE(QImage(savePictureAnswer).size() == e.canvas()->picture().size());
        EXPECT_TRUE(messages.isEmpty());
        savePictureAnswer = dir.filePath("no such folder/copy.jpg");
        click(e, 10);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith("The picture could not be saved")) << messages[0].toStdString();

        // Printing takes the photo at its design size, whatever the page view shows.
        QSize printed;
        // Button 12 opens the print preview, which receives the design-size picture even at zoom
        // 150, and the canvas keeps its zoom afterwards.
        e.prompts().runPrintPreview = [&](frmPrintPreview& preview) { printed = preview.picture().size(); };
        click(e, 12);
        EXPECT_EQ(printed, QSize(1024, 768));
        waitForPaint(e);
        EXPECT_EQ(e.canvas()->size(), QSize(1536, 1152));
        e.close(); // the close box
    };
    w.EditPhoto();
    EXPECT_FALSE(QFileInfo::exists(result)) << "edited: the old result picture is stale and goes";
    // Closing with the panel shown stores HidePanel as "0".
    EXPECT_EQ(profile("PhotoEdit", "HidePanel"), "0");
}

} // namespace
