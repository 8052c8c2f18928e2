#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRgb>
#include <QString>
#include <QtGui/qwindowdefs.h>
#include <cstdint>

// The picture toolkit. Pictures are QImage Format_RGB32 and a null image is "no picture".
// Every operation returns a new picture and never changes the one it receives; the placement
// operations draw onto a surface (an image the caller owns, passed by reference).
// Colours are 0x00BBGGRR, red in the low byte. Failures raise QuoralisError with source
// "clsDC"; a missing or damaged picture file is not a failure but gives no picture.
// The tallest text picture made, in design pixels: several times the tallest screen.
inline constexpr int kTallestTextPicture = 16384;

class clsDC {
public:
    // The resampling method of the last scaling call. Every scaling operation resets it to
    // halftone (0) first, so a caller's value is readable but has no effect.
    std::int32_t ScaleMethod() const { return m_scaleMethod; }
    void setScaleMethod(std::int32_t value) { m_scaleMethod = value; }

    // --- Creating pictures --------------------------------------------------------------
    QImage getOriginPictureFromPicFile(const QString& FilePathAndName);
    // A bitmap of this platform is already a QImage; an indexed one takes `hPal` as colours.
    QImage CreateBitmapPicture(const QImage& hBmp, const QList<QRgb>& hPal = {});
    QImage CreatePictureFrom24BitBitmap(const QImage& hBmp);
    QImage CreatePictureFromDC(const QImage& hDCSrc, int LeftSrc, int TopSrc, int WidthSrc, int HeightSrc);
    // Grabs a rectangle of a window from the screen: its client area, or the whole window with
    // its frame. No picture without a running QGuiApplication or a screen.
    QImage CaptureWindow(WId hWndSrc, bool Client, int LeftSrc, int TopSrc, int WidthSrc, int HeightSrc);

    // --- Scaling ------------------------------------------------------------------------
    QImage getScalePictureFromPicFile(const QString& FilePathAndName, float DestWidth, float DestHeight,
                                      float* returnOriginWidth = nullptr,
                                      float* returnOriginHeight = nullptr);
    QImage GetScalePictureFromObj(const QImage& picObject, int DestWidth, int DestHeight,
                                  int* OriginWidth = nullptr, int* OriginHeight = nullptr);
    QImage getFixed_Length_Ratio_Width_PictureFromPicFile(const QString& FilePathAndName,
                                                          float DestLimitWidth, float DestLimitHeight);

    // --- Placement on surfaces ----------------------------------------------------------
    void paintPictureInMatrix(const QImage& hSrcDC, QImage& hDestDC, int lngSrcWidth, int lngSrcHeight,
                              int lngMatrixLeft, int lngMatrixTop, int lngMatrixWidth, int lngMatrixHeight);
    void DrawTile(QImage& hDCDest, int W_Dest, int H_Dest, const QImage& hDCSrc, int W_Src, int H_Src);
    void DrawCenter(QImage& hDCDest, int W_Dest, int H_Dest, const QImage& hDCSrc, int W_Src, int H_Src);
    void DrawStretchInMatrix(QImage& hDCDest, int L_Dest, int T_Dest, int W_Dest, int H_Dest,
                             const QImage& hDCSrc, int L_Src, int T_Src, int W_Src, int H_Src);

    // --- Composed pictures --------------------------------------------------------------
    QImage getDrawScaleInMatrixPicture(const QImage& BackPicture, const QImage& BeforePicture, int L_Dest,
                                       int T_Dest, int W_Dest, int H_Dest);
    QImage GetDrawBackPicture(const QImage& BackPicture, int lngOriginWidth, int lngOriginHeight,
                              std::int32_t lngBackColor, const QString& strDrawStyle, float Alpha);

    // --- Saving and querying ------------------------------------------------------------
    void SaveDCPicture(const QImage& inPicture, const QString& FilePathAndName);
    // "JPG"/"JPEG" (any case) writes JPEG, anything else BMP, to exactly `PathFilename`.
    // Always returns false; a failed JPEG conversion leaves no file and is not reported.
    bool SavePictureAsFile(const QImage& pic, const QString& PathFilename,
                           const QString& strFileExtraFilename = QString());
    std::uint8_t GetCurrentScreenBMPBitsCount();

    // --- Transparency and alpha ---------------------------------------------------------
    void IgnoreColor(QImage& hSrcDC, std::int32_t ToSomeColor, std::int32_t R_Dest, std::int32_t G_Dest,
                     std::int32_t B_Dest);
    QImage getIgnoreColorPicture(const QImage& SrcPicture, std::int32_t ToSomeColor, std::int32_t R_Dest,
                                 std::int32_t G_Dest, std::int32_t B_Dest);
    void DrawTransparentBit(QImage& hDestDC, const QImage& HMaskBmp, std::int32_t MaskColor, int x_Dest,
                            int y_Dest, int MaskWidth, int MaskHeight);
    QImage getTransparentPicture(const QImage& BackPicture, const QImage& MaskPicture, std::int32_t MaskColor,
                                 std::int32_t ApproximateColor, int x_Dest, int y_Dest);
    QImage GetAlphaPictureBySinglePercent(const QImage& BackPicture, const QImage& BeforePicture,
                                          float AlphaPercent, int Dest_X, int Dest_Y, std::int32_t MaskColor);
    QImage GetAlphaPictureByBorderBitmap(const QImage& BackPicture, const QImage& BeforePicture,
                                         const QImage& BorderPicture, int Dest_X, int Dest_Y,
                                         std::int32_t MaskColor);

    // --- Rotation, mirroring, cut and paste, hit tests ----------------------------------
    // `Angle` comes back normalised to 0..359. At 0 the source itself is returned and the six
    // size outputs are left alone.
    QImage getRotatePictureToAngle(const QImage& SourcePicture, int& Angle, int& returnDeltaOX,
                                   int& returnDeltaOY, int& BeforeRotatePicWidth, int& BeforeRotatePicHeight,
                                   int& AfterRotatePicWidth, int& AfterRotatePicHeight,
                                   std::int32_t MaskColor);
    // Turns MPoint about OPoint clockwise on screen, in place; coordinates stay single precision.
    void RotateOnePoint(const QPointF& OPoint, QPointF& MPoint, float Angle);
    QImage getPictureOfHorizontalSymmetry(const QImage& SourcePicture);
    QImage getPictureOfVerticalSymmetry(const QImage& SourcePicture);
    QImage getCutPictureOfMainPicture(const QImage& SrcPicture, int Cut_X, int Cut_Y, int Cut_W, int Cut_H);
    QImage getPicturePasteOntoMainPicture(const QImage& SrcPicture, const QImage& MainPicture, int Paste_X,
                                          int Paste_Y);
    bool IsInsidePloygon_Tu(float X, float Y, float x0, float y0, float x1, float y1, float x2, float y2,
                            float x3, float y3, bool IsClockWise);

    // --- Text pictures ------------------------------------------------------------------
    // Lays `strText` out in a column `lngMatrixWidth` pixels wide, wrapping by characters;
    // `lngMatrixHeight` receives the height the rows need, cut after the row that reaches
    // `lngTallest` (at most kTallestTextPicture): rows below it are left out. Needs a
    // QGuiApplication (fonts).
    // The picture is ARGB32: its colours are the text on the back colour, its alpha the glyphs'
    // coverage, so that a see-through text can be laid over a photo without a fringe.
    QImage GetTextPicture(const QString& strText, const QString& strFontName, std::int32_t lngFontColor,
                          std::int32_t lngFontSize, std::int32_t lngBackColor, bool bolFontBold,
                          bool bolFontItalic, bool bolFontStrikethru, bool bolFontUnderLine,
                          std::int32_t lngFontWeight, std::int16_t iCharset, std::int32_t lngMatrixWidth,
                          std::int32_t& lngMatrixHeight, std::int32_t lngTallest = kTallestTextPicture);

private:
    std::int32_t m_scaleMethod = 0;
};
