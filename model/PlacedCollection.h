#pragma once

#include "model/KeyedList.h"

#include <memory>
#include <optional>

// The shared shape of colCategory, colPhoto, colClsLayer and colMusic: a keyed list of
// records with an Add that builds the record from its text before inserting it, and the
// placement rules (at the end, before or after an entry, or nowhere when both are given).
// Records are shared with callers: Item hands out the object the list holds.
template <typename Record> class PlacedCollection {
public:
    using RecordPtr = std::shared_ptr<Record>;

    explicit PlacedCollection(const QString& source) : m_list(source) {}

    // Builds a record from `text` (a text the record refuses fails here, inserting nothing).
    RecordPtr Add(const QString& text, const QString& sKey = {}, const std::optional<ItemRef>& Before = {},
                  const std::optional<ItemRef>& After = {}) {
        auto record = std::make_shared<Record>();
        readText(*record, text);
        return AddByObject(std::move(record), sKey, Before, After);
    }

    RecordPtr AddByObject(RecordPtr record, const QString& sKey = {},
                          const std::optional<ItemRef>& Before = {},
                          const std::optional<ItemRef>& After = {}) {
        if (Before && After) return record;
        m_list.Add(record, sKey, Before, After);
        return record;
    }

    const RecordPtr& Item(const ItemRef& ref) const { return m_list.Item(ref); }
    const RecordPtr& operator[](const ItemRef& ref) const { return m_list.Item(ref); }
    qint32 Count() const { return m_list.Count(); }
    void Remove(const ItemRef& ref) { m_list.Remove(ref); }
    bool hasKey(const QString& key) const { return m_list.hasKey(key); }
    // Empties the list in one step (the same as removing the first entry until none is left).
    void clear() { m_list.clear(); }

    auto begin() const { return m_list.begin(); }
    auto end() const { return m_list.end(); }

private:
    // The record's text property: ObjectString, or LayerString for layers.
    static void readText(Record& record, const QString& text) {
        if constexpr (requires { record.setLayerString(text); })
            record.setLayerString(text);
        else
            record.setObjectString(text);
    }

    KeyedList<RecordPtr> m_list;
};
