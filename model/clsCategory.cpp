#include "model/clsCategory.h"

#include "model/AlbumText.h"
#include "model/RecordReading.h"
#include "model/ValueText.h"
#include "model/colMusic.h"
#include "model/colPhoto.h"
#include "util/ElementText.h"

using elementtext::appendElement;
using elementtext::firstValue;

namespace {

const QString kSource = QStringLiteral("clsCategory");
constexpr float kSmallestArea = 0.0005f;

const char* const kDisplayAreaTags[] = {"CDAXP", "CDAYP", "CDAWP", "CDAHP"};
const char* const kFrameTags[] = {"CFXP", "CFYP", "CFWP", "CFHP"};

// The number of "<CPH>" elements, counted the way the marker search finds them, without
// copying the photo texts; 0 when the first one is missing or empty.
qint32 countPhotoElements(const QString& text) {
    qint32 count = 0;
    bool firstEmpty = false;
    elementtext::forEachValue(text, QStringLiteral("CPH"), [&](QStringView photo) {
        if (count++ == 0) firstEmpty = photo.isEmpty();
    });
    return firstEmpty ? 0 : count;
}

// Photo by photo from the kept UTF-8 text, by the first-match rule of allValues: only one
// photo's text is ever decoded at a time, never the category's all at once.
std::shared_ptr<colPhoto> photosOfText(const QByteArray& text) {
    auto photos = std::make_shared<colPhoto>();
    const QByteArrayView open("<CPH>"), close("</CPH>");
    for (qsizetype from = 0;;) {
        const qsizetype begin = text.indexOf(open, from);
        if (begin < 0) break;
        const qsizetype end = text.indexOf(close, begin + open.size());
        if (end < 0) break;
        if (end > begin + open.size())
            photos->Add(albumtext::spanText(text, {begin + open.size(), end - begin - open.size()}));
        from = end + close.size();
    }
    return photos;
}

} // namespace

clsCategory::clsCategory()
    : m_frontCover(std::make_shared<clsPhoto>()), m_backCover(std::make_shared<clsPhoto>()),
      m_tempFile(QStringLiteral("CAT")) {}

clsCategory::~clsCategory() = default;

void clsCategory::setFrontCover(std::shared_ptr<clsPhoto> value) {
    m_frontCover = value ? std::move(value) : std::make_shared<clsPhoto>();
}

void clsCategory::setBackCover(std::shared_ptr<clsPhoto> value) {
    m_backCover = value ? std::move(value) : std::make_shared<clsPhoto>();
}

float clsCategory::DisplayArea_WPercent() {
    if (!(m_displayArea[2] >= kSmallestArea)) m_displayArea[2] = kSmallestArea;
    return m_displayArea[2];
}

float clsCategory::DisplayArea_HPercent() {
    if (!(m_displayArea[3] >= kSmallestArea)) m_displayArea[3] = kSmallestArea;
    return m_displayArea[3];
}

const std::shared_ptr<::colMusic>& clsCategory::colMusic() {
    if (!m_music) m_music = std::make_shared<::colMusic>();
    return m_music;
}

QString clsCategory::mainText() const {
    using namespace valuetext;
    QString main;
    appendElement(main, QStringLiteral("CFC"), m_frontCover->ObjectString());
    appendElement(main, QStringLiteral("CBC"), m_backCover->ObjectString());
    for (int i = 0; i < 4; ++i)
        appendElement(main, QLatin1String(kDisplayAreaTags[i]), formatSingle(m_displayArea[i]));
    for (int i = 0; i < 4; ++i)
        appendElement(main, QLatin1String(kFrameTags[i]), formatSingle(m_frame[i]));
    appendElement(main, QStringLiteral("CFRN"), m_framePictureName);
    appendElement(main, QStringLiteral("CFMC"), formatInteger(m_frameMaskColor));
    appendElement(main, QStringLiteral("CFMAC"), formatInteger(m_frameMaskApproximatecolor));
    appendElement(main, QStringLiteral("CFN"), m_categoryName);
    appendElement(main, QStringLiteral("CDE"), m_description);
    appendElement(main, QStringLiteral("CHMD"), formatBoolean(m_hadModifyDisplayAreaOrFrame));
    return main;
}

QString clsCategory::loadedPhotosText() const {
    QString photos;
    for (const auto& photo : *m_photos)
        appendElement(photos, QStringLiteral("CPH"), photo->ObjectString());
    return photos;
}

// Photo by photo into UTF-8: the category's photos never exist as one UTF-16 text as well.
QByteArray clsCategory::loadedPhotosUtf8() const {
    QByteArray photos;
    // About the size it had when loaded: a large category's text is not grown step by step.
    photos.reserve(m_loadedTextSize + m_loadedTextSize / 16);
    for (const auto& photo : *m_photos) {
        photos += "<CPH>";
        photos += photo->ObjectString().toUtf8();
        photos += "</CPH>";
    }
    return photos;
}

QString clsCategory::ObjectString() const {
    if (m_categoryName.isEmpty()) return {};
    const QString main = mainText();
    const QString photos = m_photos ? loadedPhotosText() : m_tempFile.read(kSource);
    QString out;
    out.reserve(main.size() + photos.size() + 64);
    appendElement(out, QStringLiteral("CATEGORYMAIN"), main);
    appendElement(out, QStringLiteral("CATEGORYTMPFILE"), photos);
    return out;
}

void clsCategory::appendObjectStringUtf8(QByteArray& out) const {
    if (m_categoryName.isEmpty()) return;
    out += (QStringLiteral("<CATEGORYMAIN>") + mainText() + QStringLiteral("</CATEGORYMAIN>")).toUtf8();
    out += "<CATEGORYTMPFILE>";
    // The released photo texts are kept as UTF-8 already: copied, never decoded.
    out += m_photos ? loadedPhotosUtf8() : m_tempFile.readUtf8(kSource);
    out += "</CATEGORYTMPFILE>";
}

void clsCategory::setObjectString(const QString& value) {
    setObjectParts(firstValue(value, QStringLiteral("CATEGORYMAIN")),
                   firstValue(value, QStringLiteral("CATEGORYTMPFILE")).toUtf8());
}

void clsCategory::setObjectParts(const QString& mainValue, const QByteArray& photosUtf8) {
    using namespace recordread;
    m_categoryName = firstValue(mainValue, QStringLiteral("CFN"));
    m_description = firstValue(mainValue, QStringLiteral("CDE"));
    keepBoolean(mainValue, QStringLiteral("CHMD"), m_hadModifyDisplayAreaOrFrame);
    m_frontCover->setObjectString(firstValue(mainValue, QStringLiteral("CFC")));
    m_backCover->setObjectString(firstValue(mainValue, QStringLiteral("CBC")));
    for (int i = 0; i < 4; ++i)
        keepSingle(mainValue, QLatin1String(kDisplayAreaTags[i]), m_displayArea[i]);
    m_framePictureName = firstValue(mainValue, QStringLiteral("CFRN"));
    keepInteger32(mainValue, QStringLiteral("CFMC"), m_frameMaskColor);
    keepInteger32(mainValue, QStringLiteral("CFMAC"), m_frameMaskApproximatecolor);
    for (int i = 0; i < 4; ++i)
        keepSingle(mainValue, QLatin1String(kFrameTags[i]), m_frame[i]);

    m_photos.reset();
    try {
        m_tempFile.writeUtf8(photosUtf8, kSource);
    } catch (const QuoralisError&) {
        // The photos then read as whatever the file still holds.
    }
}

std::shared_ptr<::colPhoto> clsCategory::readPhotos() const {
    return photosOfText(m_tempFile.readUtf8(kSource));
}

void clsCategory::LoadPhoto() {
    if (m_photos) return;
    const QByteArray text = m_tempFile.readUtf8(kSource);
    m_photos = photosOfText(text);
    // While the photos are loaded they are the category's text; the kept copy would only
    // double the memory of a large category. Saving writes it again.
    m_loadedTextSize = text.size();
    try {
        m_tempFile.writeUtf8(QByteArray(), kSource);
    } catch (const QuoralisError&) {
        // The copy then stays; nothing is lost.
    }
}

void clsCategory::SaveAndReleasePhoto() {
    if (!m_photos) return;
    m_tempFile.writeUtf8(loadedPhotosUtf8(), kSource);
    m_photos.reset();
}

qint32 clsCategory::CountPhoto() const {
    if (m_photos) return m_photos->Count();
    return countPhotoElements(m_tempFile.read(kSource));
}
