#pragma once

#include <QImage>
#include <QString>

class clsAlbum;
class clsCategory;
class clsPhoto;

// Content of a text object: the text as typed (with "[@name@]" field placeholders) and its
// font. Text form: the thirteen elements "<TFOS>" to "<TFCH>"; reading is strict.
class clsText {
public:
    qint16 FontOriginSize() const { return m_fontOriginSize; }
    void setFontOriginSize(qint16 value) { m_fontOriginSize = value; }
    qint32 TextOriginWidth() const { return m_textOriginWidth; }
    void setTextOriginWidth(qint32 value) { m_textOriginWidth = value; }
    qint32 TextOriginHeight() const { return m_textOriginHeight; }
    void setTextOriginHeight(qint32 value) { m_textOriginHeight = value; }
    QString FontName() const { return m_fontName; }
    void setFontName(const QString& value) { m_fontName = value; }
    qint32 FontColor() const { return m_fontColor; }
    void setFontColor(qint32 value) { m_fontColor = value; }
    QString TextContentString() const { return m_textContentString; }
    void setTextContentString(const QString& value) { m_textContentString = value; }
    qint32 BackColor() const { return m_backColor; }
    void setBackColor(qint32 value) { m_backColor = value; }
    bool FontBold() const { return m_fontBold; }
    void setFontBold(bool value) { m_fontBold = value; }
    bool FontItalic() const { return m_fontItalic; }
    void setFontItalic(bool value) { m_fontItalic = value; }
    bool FontStrikethrou() const { return m_fontStrikethrou; }
    void setFontStrikethrou(bool value) { m_fontStrikethrou = value; }
    bool FontUnderline() const { return m_fontUnderline; }
    void setFontUnderline(bool value) { m_fontUnderline = value; }
    qint32 FontWeight() const { return m_fontWeight; }
    void setFontWeight(qint32 value) { m_fontWeight = value; }
    qint16 FontCharset() const { return m_fontCharset; }
    void setFontCharset(qint16 value) { m_fontCharset = value; }

    QString ObjectString() const;
    // Fails with a type mismatch at the first missing or unreadable number or boolean; the
    // values read before it stay.
    void setObjectString(const QString& value);

    // The context that fills field placeholders; not owned, set by the painter.
    clsAlbum* tmpAlbum = nullptr;
    clsCategory* tmpCategory = nullptr;
    clsPhoto* tmpPhoto = nullptr;

    // Renders the text (or returns a picture set before) and empties the slot. Rendering is
    // the picture toolkit's, in clsTextPicture.cpp. Rows below `tallest` design pixels are
    // left out: the painter passes what its display area can show of the text; 0 leaves it
    // to the toolkit's own bound.
    QImage Picture(qint32 tallest = 0);
    void setPicture(const QImage& value) { m_picture = value; }

private:
    qint16 m_fontOriginSize = 0;
    qint32 m_textOriginWidth = 0;
    qint32 m_textOriginHeight = 0;
    QString m_fontName;
    qint32 m_fontColor = 0;
    QString m_textContentString;
    qint32 m_backColor = 0;
    bool m_fontBold = false;
    bool m_fontItalic = false;
    bool m_fontStrikethrou = false;
    bool m_fontUnderline = false;
    qint32 m_fontWeight = 0;
    qint16 m_fontCharset = 0;
    QImage m_picture; // one-shot slot
};
