// The text object's picture: placeholders filled, then rendered by the picture toolkit.
#include "model/TextPlaceholders.h"
#include "model/clsText.h"
#include "picture/clsDC.h"
#include "util/QuoralisError.h"

QImage clsText::Picture(qint32 tallest) {
    // One-shot: a picture set before is handed out once; every other read renders afresh, so
    // a changed text, font or field value shows at once.
    if (!m_picture.isNull()) {
        QImage picture = m_picture;
        m_picture = QImage();
        return picture;
    }
    const QString text = fillTextPlaceholders(m_textContentString, tmpAlbum, tmpCategory, tmpPhoto);
    try {
        return clsDC().GetTextPicture(text, m_fontName, m_fontColor, m_fontOriginSize, m_backColor,
                                      m_fontBold, m_fontItalic, m_fontStrikethrou, m_fontUnderline,
                                      m_fontWeight, m_fontCharset, m_textOriginWidth, m_textOriginHeight,
                                      tallest > 0 ? tallest : kTallestTextPicture);
    } catch (const QuoralisError&) {
        // A text that cannot be rendered paints nothing.
        return QImage();
    }
}
