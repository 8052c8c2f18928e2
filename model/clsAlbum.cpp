/*
 * Holds the album's own settings, two cover photos, the user field definitions, the music list and
 * the category collection, and turns the whole tree into one tagged text and back. Writing goes
 * through mainText for the album's own elements, then one ACT element per category. Reading goes
 * through setMainValue, then rebuilds the categories, either from the ACT elements of a UTF-16
 * text or from UTF-8 spans located beforehand. setSavePath registers the album folder with
 * uniquenames, and the destructor undoes that registration. Category creation, reordering and name
 * listing also live here.
 */
#include "model/clsAlbum.h"

#include "model/AlbumFolder.h"
#include "model/AlbumText.h"
#include "model/ModelError.h"
#include "model/RecordReading.h"
#include "model/UniqueNames.h"
#include "model/ValueText.h"
#include "model/colCategory.h"
#include "model/colMusic.h"
#include "model/colPhoto.h"
#include "util/ElementText.h"
#include "util/clsFileAndRegProcess.h"

#include <limits>

using elementtext::appendElement;
using elementtext::firstValue;

namespace {
const QString kSource = QStringLiteral("clsAlbum");
}

// Covers, music and categories start as empty objects rather than null, so the code here
// dereferences them without checks. Each setter below keeps that rule.
clsAlbum::clsAlbum()
    : m_createDate(zeroDate()), m_lastModifiedDate(zeroDate()), m_frontCover(std::make_shared<clsPhoto>()),
      m_backCover(std::make_shared<clsPhoto>()), m_fields(QStringLiteral("FieldCollection")),
      m_music(std::make_shared<::colMusic>()), m_categories(std::make_shared<::colCategory>()) {}

// Undoes the folder registration made by setSavePath.
clsAlbum::~clsAlbum() {
    uniquenames::removeAlbumFolder(m_savePath);
}

void clsAlbum::setBackPictureDrawStyle(const QString& value) {
    const QString upper = value.toUpper();
    // The refusal message quotes the value as passed, not the upper-cased copy used for the test.
    if (upper != QLatin1String("TILE") && upper != QLatin1String("CENTER") &&
        upper != QLatin1String("STRETCH"))
        modelerror::refuse(QString(), QStringLiteral("Let BackpictureDrawStyle(") + value + u')');
    m_backPictureDrawStyle = value;
}

// A null cover is replaced by a fresh empty photo, because mainText and setMainValue dereference
// both covers unconditionally.
void clsAlbum::setFrontCover(std::shared_ptr<clsPhoto> value) {
    m_frontCover = value ? std::move(value) : std::make_shared<clsPhoto>();
}

void clsAlbum::setBackCover(std::shared_ptr<clsPhoto> value) {
    m_backCover = value ? std::move(value) : std::make_shared<clsPhoto>();
}

// A null collection becomes a new empty one, for the same reason as the covers.
void clsAlbum::setcolMusic(std::shared_ptr<::colMusic> value) {
    m_music = value ? std::move(value) : std::make_shared<::colMusic>();
}

void clsAlbum::setcolCategory(std::shared_ptr<::colCategory> value) {
    m_categories = value ? std::move(value) : std::make_shared<::colCategory>();
}

void clsAlbum::setSavePath(const QString& value) {
    // The path is normalised before it is registered, so the registered name and the stored
    // SavePath are the same text.
    const QString path = albumfolder::withFinalSeparator(value);
    uniquenames::addAlbumFolder(path);
    uniquenames::removeAlbumFolder(m_savePath);
    m_savePath = path;
}

qint32 clsAlbum::CountCategory() const {
    return m_categories->Count();
}

qint32 clsAlbum::CountPhoto() const {
    // Summed in 64 bits so the total can be checked before narrowing. For example, two categories
    // of 1,500,000,000 photos each total 3,000,000,000, which is above 2,147,483,647, so Overflow
    // is raised instead of a wrapped count. Unloaded categories count their photos from their
    // temporary files.
    qint64 sum = 0;
    for (const auto& category : *m_categories)
        sum += category->CountPhoto();
    if (sum > std::numeric_limits<qint32>::max())
        throw QuoralisError(errornumber::Overflow, kSource, QStringLiteral("Overflow"));
    return static_cast<qint32>(sum);
}

// An unnamed category writes an empty ACT body, because clsCategory::ObjectString returns nothing
// for it. setObjectString skips such bodies on reading.
QString clsAlbum::ObjectString() const {
    QString out;
    appendElement(out, QStringLiteral("AMAIN"), mainText());
    for (const auto& category : *m_categories)
        appendElement(out, QStringLiteral("ACT"), category->ObjectString());
    return out;
}

QByteArray clsAlbum::ObjectStringUtf8() const {
    // Category by category, so the whole album never exists as UTF-16 text as well.
    QByteArray out = (QStringLiteral("<AMAIN>") + mainText() + QStringLiteral("</AMAIN>")).toUtf8();
    for (const auto& category : *m_categories) {
        out += "<ACT>";
        category->appendObjectStringUtf8(out);
        out += "</ACT>";
    }
    return out;
}

QString clsAlbum::mainText() const {
    using namespace valuetext;
    QString main;
    appendElement(main, QStringLiteral("AFP"), m_frontCover->ObjectString());
    appendElement(main, QStringLiteral("ABP"), m_backCover->ObjectString());
    appendElement(main, QStringLiteral("ACD"), formatDate(m_createDate));
    appendElement(main, QStringLiteral("ARM"), m_remark);
    // AN is written before the AFL field definitions, which carry their own AN element, so the
    // first-match lookup in setMainValue finds the album's name.
    appendElement(main, QStringLiteral("AN"), m_albumName);
    appendElement(main, QStringLiteral("AA"), m_author);
    appendElement(main, QStringLiteral("ADSW"), formatSingle(m_designScreenWidth));
    appendElement(main, QStringLiteral("ADSH"), formatSingle(m_designScreenHeight));
    appendElement(main, QStringLiteral("ALM"), formatDate(m_lastModifiedDate));
    appendElement(main, QStringLiteral("ADE"), m_description);
    appendElement(main, QStringLiteral("ABC"), formatInteger(m_backColor));
    appendElement(main, QStringLiteral("ABPPN"), m_backPicturePhotoName);
    appendElement(main, QStringLiteral("ABDS"), m_backPictureDrawStyle);
    appendElement(main, QStringLiteral("ABPA"), formatSingle(m_backpictureAlpha));
    appendElement(main, QStringLiteral("ABEM"), m_aboutEmail);
    appendElement(main, QStringLiteral("ABHT"), m_aboutHTTP);
    appendElement(main, QStringLiteral("ABIF"), m_aboutInfo);
    appendElement(main, QStringLiteral("AHMB"), formatBoolean(m_hadModifyBackground));
    // Each definition is written whole, in list order, and each music item becomes one AM element.
    for (const QString& field : m_fields)
        appendElement(main, QStringLiteral("AFL"), field);
    for (const auto& music : *m_music)
        appendElement(main, QStringLiteral("AM"), music->ObjectString());
    return main;
}

void clsAlbum::setObjectString(const QString& value) {
    // The categories are cleared before reading. Fields and music are cleared inside setMainValue,
    // so nothing from the previous album survives.
    setMainValue(firstValue(value, QStringLiteral("AMAIN")));
    m_categories->clear();
    elementtext::forEachValue(value, QStringLiteral("ACT"), [&](QStringView category) {
        // Empty ACT bodies are skipped, so unnamed categories do not come back as blank ones.
        if (!category.isEmpty()) m_categories->Add(category.toString());
    });
    if (GetObjectString) GetObjectString(value);
}

void clsAlbum::setObjectStringUtf8(const QByteArray& text, const albumtext::AlbumTextLayout& layout) {
    setMainValue(albumtext::spanText(text, layout.main));
    m_categories->clear();
    // Every category span in the layout becomes a category, with no empty check here. The photo
    // bytes, sliced by byte offset, go to the category's temporary file undecoded.
    for (const albumtext::CategorySpans& spans : layout.categories) {
        auto category = std::make_shared<clsCategory>();
        category->setObjectParts(
            albumtext::spanText(text, spans.main),
            QByteArrayView(text).sliced(spans.photos.begin, spans.photos.size).toByteArray());
        m_categories->AddByObject(std::move(category));
    }
    if (GetObjectString) GetObjectString(QString::fromUtf8(text));
}

void clsAlbum::setMainValue(const QString& content) {
    using namespace recordread;
    keepBoolean(content, QStringLiteral("AHMB"), m_hadModifyBackground);
    m_frontCover->setObjectString(firstValue(content, QStringLiteral("AFP")));
    m_backCover->setObjectString(firstValue(content, QStringLiteral("ABP")));
    keepDate(content, QStringLiteral("ACD"), m_createDate);
    m_remark = firstValue(content, QStringLiteral("ARM"));
    m_albumName = firstValue(content, QStringLiteral("AN"));
    m_author = firstValue(content, QStringLiteral("AA"));
    keepSingle(content, QStringLiteral("ADSW"), m_designScreenWidth);
    keepSingle(content, QStringLiteral("ADSH"), m_designScreenHeight);
    keepDate(content, QStringLiteral("ALM"), m_lastModifiedDate);
    m_description = firstValue(content, QStringLiteral("ADE"));
    keepInteger32(content, QStringLiteral("ABC"), m_backColor);
    m_backPicturePhotoName = firstValue(content, QStringLiteral("ABPPN"));
    m_backPictureDrawStyle = firstValue(content, QStringLiteral("ABDS"));
    keepSingle(content, QStringLiteral("ABPA"), m_backpictureAlpha);
    m_aboutEmail = firstValue(content, QStringLiteral("ABEM"));
    m_aboutHTTP = firstValue(content, QStringLiteral("ABHT"));
    m_aboutInfo = firstValue(content, QStringLiteral("ABIF"));

    // Empty definitions are skipped. When two definitions share a name, only the first one is
    // kept. For example, "Place" followed by "place" keeps the first, because names compare
    // without case.
    m_fields.clear();
    for (const QString& field : elementtext::allValues(content, QStringLiteral("AFL"))) {
        if (field.isEmpty()) continue;
        const QString name = firstValue(field, QStringLiteral("AN"));
        if (!m_fields.hasKey(name)) m_fields.Add(field, name);
    }

    m_music->clear();
    // Empty music items are skipped, as with fields and categories.
    for (const QString& item : elementtext::allValues(content, QStringLiteral("AM")))
        if (!item.isEmpty()) m_music->Add(item);
}

QString clsAlbum::CreateNewCategoryAndReturnKey(QString& CategoryName) {
    CategoryName = CategoryName.trimmed();
    if (CategoryName.isEmpty()) return {};
    // Time-of-day keys can repeat within a second; take the next one that is free.
    QString key;
    // chopped(4) drops the last four characters of the generated name. The loop repeats until the
    // key is unused in the collection.
    do {
        key = QStringLiteral("key") +
              clsFileAndRegProcess().getTempFileNameWithoutPath(QStringLiteral("tmp")).chopped(4);
    } while (m_categories->hasKey(key));
    // The category is added with an empty text under the new key and then named; without a name
    // its ObjectString would be empty. Its display area defaults to a centred box: 10% in from the
    // left and top, 80% wide and high, so it ends at 90%.
    auto category = m_categories->Add(QString(), key);
    category->setCategoryName(CategoryName);
    category->setDisplayArea_XPercent(0.1f);
    category->setDisplayArea_YPercent(0.1f);
    category->setDisplayArea_WPercent(0.8f);
    category->setDisplayArea_HPercent(0.8f);
    return key;
}

void clsAlbum::ChangeCategorySequance(qint32 iOldIndex, qint32 iNewIndex) {
    auto category = m_categories->Item(iOldIndex);
    const int count = m_categories->Count();
    // Positions are 1-based. A target outside 1..Count, or equal to the current position, leaves
    // the order unchanged.
    if (iOldIndex == iNewIndex || iNewIndex < 1 || iNewIndex > count) return;
    // Removing first shifts the later items down by one, which is why a forward move inserts after
    // iNewIndex - 1. With five items, moving 2 to 4 removes item 2, then inserts after the new
    // third item, landing at 4. Moving 4 to 2 inserts before position 2.
    m_categories->Remove(iOldIndex);
    if (iNewIndex < iOldIndex)
        m_categories->AddByObject(category, {}, ItemRef(iNewIndex));
    else
        m_categories->AddByObject(category, {}, std::nullopt, ItemRef(iNewIndex - 1));
}

QStringList clsAlbum::getAllCategoryNameByIndex() const {
    // Names come out in collection order, so entry i - 1 belongs to category i; unnamed categories
    // give empty strings.
    QStringList names;
    for (const auto& category : *m_categories)
        names << category->CategoryName();
    return names;
}
