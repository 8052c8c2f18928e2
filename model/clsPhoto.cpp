/*
 * Holds one photo's record: its number, two picture file names held in a shared name registry,
 * description items and layers. setObjectString stores the description items as one compact UTF-8
 * block. Readers search that block until a change calls buildDescriptions, which moves the items
 * into the keyed list and empties the block. Layer texts stay in the temp file until LoadLayer
 * parses them into objects; SaveAndReleaseLayer writes them back and drops them. ObjectString
 * writes whichever form each part is in at the time.
 */
#include "model/clsPhoto.h"

#include "model/ModelError.h"
#include "model/RecordReading.h"
#include "model/UniqueNames.h"
#include "model/ValueText.h"
#include "model/colClsLayer.h"
#include "util/ElementText.h"

#include <QStringDecoder>
#include <algorithm>

using elementtext::appendElement;
using elementtext::firstValue;

namespace {

// Source name passed with each error raised here and with every temp file read and write.
const QString kSource = QStringLiteral("clsPhoto");

// Builds one item's inner text in the "<PN>…</PN><PV>…</PV>" form that getDescValue and
// ModifyDescName read back.
QString descItem(const QString& name, const QString& value) {
    QString out;
    appendElement(out, QStringLiteral("PN"), name);
    appendElement(out, QStringLiteral("PV"), value);
    return out;
}

// Only trims; the caller compares without case.
QString sameLayerName(const QString& name) {
    return name.trimmed();
}

// UTF-8 to text as a slice of the whole text decodes: a byte order mark at the start stays.
QString decoded(QByteArrayView bytes) {
    // A new decoder per call, so each slice decodes on its own with no state left from an earlier
    // slice.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

// The value of the first `open` ... `close` element of a UTF-8 text, by the first-match rule;
// a null view when there is none.
QByteArrayView firstValueIn(QByteArrayView text, QByteArrayView open, QByteArrayView close) {
    const qsizetype begin = text.indexOf(open);
    if (begin < 0) return {};
    // The close is searched only after the open, so a close that comes earlier is ignored; e.g.
    // "<PN>a</PN>" gives begin 0 and end 5, a slice of length 5-0-4 = 1, which is "a".
    const qsizetype end = text.indexOf(close, begin + open.size());
    if (end < 0) return {};
    return text.sliced(begin + open.size(), end - begin - open.size());
}

// Calls `each` with every "<PD>" item of a kept description text, in order, until it
// answers false.
template <typename Each> void forEachKeptItem(const QByteArray& text, Each each) {
    const QByteArrayView open("<PD>"), close("</PD>");
    // Each search starts after the previous close, so items are visited once each, left to right;
    // an item with no close ends the walk.
    for (qsizetype from = 0;;) {
        const qsizetype begin = text.indexOf(open, from);
        if (begin < 0) return;
        const qsizetype end = text.indexOf(close, begin + open.size());
        if (end < 0) return;
        // A false answer stops the walk early; keptItem relies on this to keep the first match.
        if (!each(QByteArrayView(text).sliced(begin + open.size(), end - begin - open.size()))) return;
        from = end + close.size();
    }
}

// A kept item's key (its name) equals `name` without case, as the keyed list compares.
bool sameKey(QByteArrayView key, const QString& name) {
    // An empty or missing name never matches.
    if (key.isEmpty()) return false;
    // Pure ASCII keys are compared as Latin-1 without decoding; any other key is decoded from
    // UTF-8 first.
    const bool ascii = std::all_of(key.begin(), key.end(), [](char c) { return uchar(c) < 0x80; });
    return ascii ? QString::compare(name, QLatin1String(key.data(), key.size()), Qt::CaseInsensitive) == 0
                 : QString::compare(name, decoded(key), Qt::CaseInsensitive) == 0;
}

} // namespace

clsPhoto::clsPhoto() : m_descriptions(QStringLiteral("clsPhoto")), m_tempFile(QStringLiteral("CPH")) {}

// Hands both held names back to the registry so they can be given out again.
clsPhoto::~clsPhoto() {
    uniquenames::releasePictureName(m_thumbnailName);
    uniquenames::releasePictureName(m_resultName);
}

void clsPhoto::setPictureName(QString& slot, const QString& value) {
    // An unchanged name is neither held again nor released.
    if (slot == value) return;
    // The new name is held before the old one is released, and the slot changes last.
    uniquenames::holdPictureName(value);
    uniquenames::releasePictureName(slot);
    slot = value;
}

QString clsPhoto::assignedName(QString& slot) {
    // Lazy: only an empty slot draws a fresh name; later reads return the same one.
    if (slot.isEmpty()) slot = uniquenames::newPictureName();
    return slot;
}

QString clsPhoto::ThumbnailPictureFileName() {
    return assignedName(m_thumbnailName);
}

QString clsPhoto::ResultPictureFileName() {
    return assignedName(m_resultName);
}

QString clsPhoto::RenewResultPictureFileName() {
    // Emptying the slot releases the old name, so assignedName is forced to draw a new one.
    setPictureName(m_resultName, QString());
    return assignedName(m_resultName);
}

QString clsPhoto::ObjectString() const {
    QString main;
    appendElement(main, QStringLiteral("PID"), valuetext::formatInteger(m_id));
    appendElement(main, QStringLiteral("PTPF"), m_thumbnailName);
    appendElement(main, QStringLiteral("PTRF"), m_resultName);
    // The kept block comes first, then the keyed list. Outside the case where both are empty, at
    // most one of them holds items, so list order is kept.
    main += decoded(m_keptDescriptions);
    for (const QString& item : m_descriptions)
        appendElement(main, QStringLiteral("PD"), item);

    // Loaded layers are written from their objects, including any unread texts; otherwise the temp
    // file text is copied as stored.
    const QString layers = m_layers ? loadedLayersText() : m_tempFile.read(kSource);
    QString out;
    out.reserve(main.size() + layers.size() + 64);
    appendElement(out, QStringLiteral("PHOTOMAIN"), main);
    appendElement(out, QStringLiteral("PHOTOTMPFILE"), layers);
    return out;
}

void clsPhoto::setObjectString(const QString& value) {
    // Only PHOTOMAIN is searched for the number, names and items; PHOTOTMPFILE is read separately
    // below.
    const QString content = firstValue(value, QStringLiteral("PHOTOMAIN"));
    recordread::keepInteger32(content, QStringLiteral("PID"), m_id);
    setPictureName(m_thumbnailName, firstValue(content, QStringLiteral("PTPF")));
    setPictureName(m_resultName, firstValue(content, QStringLiteral("PTRF")));

    // Removes duplicates: empty items are skipped and only the first item for each name is kept,
    // compared without case. For example, "<PN>Date</PN>" followed by "<PN>DATE</PN>" keeps only
    // the first.
    KeyedList<QString> items;
    for (const QString& item : elementtext::allValues(content, QStringLiteral("PD"))) {
        if (item.isEmpty()) continue;
        const QString name = firstValue(item, QStringLiteral("PN"));
        if (!items.hasKey(name)) items.Add(item, name);
    }
    // Both forms are cleared, so any earlier keyed list is discarded, and the deduplicated items
    // go into the compact block.
    m_descriptions.clear();
    m_keptDescriptions.clear();
    for (const QString& item : items) {
        m_keptDescriptions += "<PD>";
        m_keptDescriptions += item.toUtf8();
        m_keptDescriptions += "</PD>";
    }
    m_keptDescriptions.squeeze();

    // Loaded layers are dropped without saving before the temp file is overwritten.
    m_layers.reset();
    m_unreadLayers.clear();
    try {
        m_tempFile.write(firstValue(value, QStringLiteral("PHOTOTMPFILE")), kSource);
    } catch (const QuoralisError&) {
        // The layers then read as whatever the file still holds.
    }
}

void clsPhoto::AddNewDesc(const QString& DescName, const QString& DescValue) {
    // Expands the kept block first so the check and the insertion see every item.
    buildDescriptions();
    // A name already present, in any letter case, is refused.
    if (m_descriptions.hasKey(DescName))
        modelerror::refuse(kSource,
                           QStringLiteral("AddNewDesc(%1,%2):NewKey is exist!").arg(DescName, DescValue));
    m_descriptions.Add(descItem(DescName, DescValue), DescName);
}

void clsPhoto::ModifyDescValue(const QString& DescName, const QString& DescValue) {
    buildDescriptions();
    if (!m_descriptions.hasKey(DescName))
        modelerror::refuse(
            kSource, QStringLiteral("ModifyDescValue(%1,%2):Key is not exist!").arg(DescName, DescValue));
    // The item is rebuilt with the new value under the same name.
    m_descriptions.Remove(DescName);
    m_descriptions.Add(descItem(DescName, DescValue), DescName);
}

void clsPhoto::ModifyDescName(const QString& OldDescName, const QString& NewDescName) {
    buildDescriptions();
    if (!m_descriptions.hasKey(OldDescName))
        modelerror::refuse(
            kSource,
            QStringLiteral("ModifyDescName(%1,%2):OldKey is not exist!").arg(OldDescName, NewDescName));
    // Keys compare without case, so ModifyDescName("Date", "DATE") is refused here as an existing
    // key.
    if (m_descriptions.hasKey(NewDescName))
        modelerror::refuse(
            kSource, QStringLiteral("ModifyDescName(%1,%2):NewKey is exist!").arg(OldDescName, NewDescName));
    // Keeps every element except the name, such as PV, and puts the new name in front.
    const QString rest = elementtext::withoutElements(m_descriptions.Item(OldDescName), QStringLiteral("PN"));
    m_descriptions.Remove(OldDescName);
    m_descriptions.Add(elementtext::element(QStringLiteral("PN"), NewDescName) + rest, NewDescName);
}

void clsPhoto::DeleteDesc(const QString& DescName) {
    buildDescriptions();
    // A name that is not present is ignored without error.
    if (m_descriptions.hasKey(DescName)) m_descriptions.Remove(DescName);
}

QString clsPhoto::getDescValue(const QString& DescName) const {
    if (!hasDescription(DescName))
        modelerror::refuse(kSource, QStringLiteral("getDescValue(%1):Key is not exist!").arg(DescName));
    // Reads without expanding the kept block, since this method is const.
    if (m_keptDescriptions.isEmpty()) return firstValue(m_descriptions.Item(DescName), QStringLiteral("PV"));
    // A missing PV gives a null view, which decodes to an empty string.
    return decoded(firstValueIn(keptItem(DescName), "<PV>", "</PV>"));
}

QStringList clsPhoto::DescriptionItems() const {
    QStringList out;
    forEachKeptItem(m_keptDescriptions, [&](QByteArrayView item) {
        out << decoded(item);
        return true;
    });
    for (const QString& item : m_descriptions)
        out << item;
    return out;
}

bool clsPhoto::hasDescription(const QString& name) const {
    // Picks the form to search by whether the kept block still holds items.
    return m_keptDescriptions.isEmpty() ? m_descriptions.hasKey(name) : !keptItem(name).isNull();
}

// Returns a view into m_keptDescriptions; it is valid only until that block changes.
QByteArrayView clsPhoto::keptItem(const QString& name) const {
    QByteArrayView found;
    forEachKeptItem(m_keptDescriptions, [&](QByteArrayView item) {
        // Stops at the first match, which agrees with setObjectString keeping the first item for
        // each name.
        if (sameKey(firstValueIn(item, "<PN>", "</PN>"), name)) found = item;
        return found.isNull();
    });
    return found;
}

void clsPhoto::buildDescriptions() {
    // Nothing to do once the items are already in the keyed list.
    if (m_keptDescriptions.isEmpty()) return;
    KeyedList<QString> items(QStringLiteral("clsPhoto"));
    forEachKeptItem(m_keptDescriptions, [&](QByteArrayView item) {
        // Each item is keyed by its decoded PN value; setObjectString already removed duplicate
        // names.
        items.Add(decoded(item), decoded(firstValueIn(item, "<PN>", "</PN>")));
        return true;
    });
    m_descriptions = std::move(items);
    m_keptDescriptions.clear();
}

QString clsPhoto::loadedLayersText() const {
    QString text;
    for (const auto& layer : *m_layers)
        appendElement(text, QStringLiteral("LIP"), layer->LayerString());
    // Unread layer texts follow the loaded ones, so writing this text drops none of them.
    return text + m_unreadLayers;
}

void clsPhoto::LoadLayer() {
    // Any loaded layers are replaced without saving.
    m_layers = std::make_shared<::colClsLayer>();
    m_unreadLayers.clear();
    const QStringList layers = elementtext::allValues(m_tempFile.read(kSource), QStringLiteral("LIP"));
    for (qsizetype i = 0; i < layers.size(); ++i) {
        // Empty LIP elements are skipped, so they disappear at the next save.
        if (layers[i].isEmpty()) continue;
        try {
            m_layers->Add(layers[i]);
        } catch (const QuoralisError&) {
            // From the failing layer on, every non-empty text is kept as unread before the error
            // is rethrown. For example, layers [A, B (bad), C] leave A loaded and
            // "<LIP>B</LIP><LIP>C</LIP>" unread.
            for (qsizetype j = i; j < layers.size(); ++j)
                if (!layers[j].isEmpty()) appendElement(m_unreadLayers, QStringLiteral("LIP"), layers[j]);
            throw;
        }
    }
}

void clsPhoto::SaveAndReleaseLayer() {
    // When the layers are not loaded, the temp file already holds their texts.
    if (!m_layers) return;
    // The write comes before the reset, so a failing write leaves the layers loaded.
    m_tempFile.write(loadedLayersText(), kSource);
    m_layers.reset();
    m_unreadLayers.clear();
}

// Returns the 1-based position, or 0 when there is no match; " Sky " matches "sky".
int clsPhoto::layerPosition(const QString& layerName) const {
    if (!m_layers) modelerror::objectNotSet(kSource);
    const QString wanted = sameLayerName(layerName);
    int position = 1;
    for (const auto& layer : *m_layers) {
        if (QString::compare(sameLayerName(layer->layerName()), wanted, Qt::CaseInsensitive) == 0)
            return position;
        ++position;
    }
    return 0;
}

std::shared_ptr<clsLayer> clsPhoto::getLayerObjectByLayerName(const QString& layerName) const {
    const int p = layerPosition(layerName);
    // Returns null for an unknown name.
    return p > 0 ? m_layers->Item(p) : nullptr;
}

bool clsPhoto::isExistsLayer(const QString& layerName) const {
    return layerPosition(layerName) > 0;
}

void clsPhoto::MoveLayer(const QString& layerName, bool isMoveUp) {
    const int p = layerPosition(layerName);
    // An unknown name does nothing.
    if (p == 0) return;
    auto layer = m_layers->Item(p);
    // The layer is taken out first, so the positions below refer to the list without it.
    m_layers->Remove(p);
    if (isMoveUp) {
        // If it was the only layer, the list is now empty and it is simply put back.
        if (m_layers->Count() == 0)
            m_layers->AddByObject(layer);
        else
            m_layers->AddByObject(layer, {}, ItemRef(p > 1 ? p - 1 : 1));
    } else if (m_layers->Count() >= p) {
        // Moving down from p inserts after the layer that now holds position p, the one that was
        // below it.
        m_layers->AddByObject(layer, {}, std::nullopt, ItemRef(p));
    } else {
        // The last layer has nothing below it and is appended again, so it stays last.
        m_layers->AddByObject(layer);
    }
}
