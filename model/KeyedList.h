#pragma once

#include "model/ModelError.h"

#include <QString>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

// A position (1-based) or a key: how callers name an entry of a keyed list.
class ItemRef {
public:
    ItemRef(int position) : m_ref(position) {}
    ItemRef(const QString& key) : m_ref(key) {}
    ItemRef(const char* key) : m_ref(QString::fromUtf8(key)) {}

    bool isPosition() const { return std::holds_alternative<int>(m_ref); }
    int position() const { return std::get<int>(m_ref); }
    const QString& key() const { return std::get<QString>(m_ref); }

private:
    std::variant<int, QString> m_ref;
};

// An ordered list with 1-based positions and optional keys compared without regard to case.
// Failures raise the list errors (no such position or key, duplicate key) and leave the list
// unchanged. Keys are rare (only freshly made entries carry one), so lookups by key scan.
template <typename T> class KeyedList {
public:
    struct Entry {
        T value;
        QString key;
    };

    explicit KeyedList(QString source = QStringLiteral("Collection")) : m_source(std::move(source)) {}

    int Count() const { return static_cast<int>(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }

    const T& Item(const ItemRef& ref) const { return m_entries[indexOf(ref)].value; }
    T& Item(const ItemRef& ref) { return m_entries[indexOf(ref)].value; }

    bool hasKey(const QString& key) const { return !key.isEmpty() && findKey(key) >= 0; }

    // The key of the entry at a 1-based position ("" when it has none).
    QString keyAt(int position) const { return m_entries[indexOf(position)].key; }

    void Remove(const ItemRef& ref) {
        const std::size_t i = indexOf(ref);
        if (!m_entries[i].key.isEmpty()) --m_keyed;
        m_entries.erase(m_entries.begin() + i);
    }

    // Inserts under `key` (none when empty): at the end, before or after the named entry.
    // Giving both Before and After is the caller's business; here it is an invalid argument.
    void Add(T value, const QString& key = {}, const std::optional<ItemRef>& Before = {},
             const std::optional<ItemRef>& After = {}) {
        if (Before && After) throw QuoralisError(modelerror::InvalidArgument, m_source, invalidArgument());
        if (hasKey(key))
            throw QuoralisError(
                modelerror::DuplicateKey, m_source,
                QStringLiteral("This key is already associated with an element of this collection"));
        std::size_t at = m_entries.size();
        if (Before) at = indexOf(*Before);
        if (After) at = indexOf(*After) + 1;
        if (!key.isEmpty()) ++m_keyed;
        m_entries.insert(m_entries.begin() + at, Entry{std::move(value), key});
    }

    void clear() {
        m_entries.clear();
        m_keyed = 0;
    }

    class const_iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        const_iterator() = default;
        explicit const_iterator(typename std::vector<Entry>::const_iterator it) : m_it(it) {}
        const T& operator*() const { return m_it->value; }
        const T* operator->() const { return &m_it->value; }
        const_iterator& operator++() {
            ++m_it;
            return *this;
        }
        const_iterator operator++(int) {
            auto old = *this;
            ++m_it;
            return old;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        typename std::vector<Entry>::const_iterator m_it;
    };
    const_iterator begin() const { return const_iterator(m_entries.begin()); }
    const_iterator end() const { return const_iterator(m_entries.end()); }

private:
    static QString invalidArgument() { return QStringLiteral("Invalid procedure call or argument"); }

    int findKey(const QString& key) const {
        if (m_keyed == 0) return -1;
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            if (!m_entries[i].key.isEmpty() &&
                QString::compare(m_entries[i].key, key, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        return -1;
    }

    std::size_t indexOf(const ItemRef& ref) const {
        if (ref.isPosition()) {
            const int p = ref.position();
            if (p < 1 || p > Count())
                throw QuoralisError(modelerror::SubscriptOutOfRange, m_source,
                                    QStringLiteral("Subscript out of range"));
            return static_cast<std::size_t>(p - 1);
        }
        const int i = ref.key().isEmpty() ? -1 : findKey(ref.key());
        if (i < 0) throw QuoralisError(modelerror::InvalidArgument, m_source, invalidArgument());
        return static_cast<std::size_t>(i);
    }

    QString m_source;
    std::vector<Entry> m_entries;
    int m_keyed = 0; // entries that carry a key; lookups by key are skipped while there are none
};
