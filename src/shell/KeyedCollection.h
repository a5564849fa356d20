#pragma once

#include "shell/Strings.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bc {

// An ordered list indexed from 1 whose items may carry a text key. Keys compare
// without regard to case; adding a second item under an existing key is refused.
template <typename T>
class KeyedCollection {
public:
    struct Entry {
        std::string key;
        T item;
    };

    // Appends the item; refused (false) when the key is not empty and already used.
    bool Add(T item, std::string_view key = {})
    {
        if (!key.empty()) {
            std::string folded = ToLower(key);
            if (m_index.contains(folded))
                return false;
            m_index.emplace(std::move(folded), m_entries.size());
        }
        m_entries.push_back(Entry { std::string(key), std::move(item) });
        return true;
    }

    std::size_t Count() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }

    // 1-based, as the data formats count.
    T& Item(std::size_t index) { return m_entries.at(index - 1).item; }
    const T& Item(std::size_t index) const { return m_entries.at(index - 1).item; }
    const std::string& Key(std::size_t index) const { return m_entries.at(index - 1).key; }

    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    // The item under the key (ignoring case), or null.
    T* Find(std::string_view key)
    {
        auto found = m_index.find(ToLower(key));
        return found == m_index.end() ? nullptr : &m_entries[found->second].item;
    }
    const T* Find(std::string_view key) const
    {
        auto found = m_index.find(ToLower(key));
        return found == m_index.end() ? nullptr : &m_entries[found->second].item;
    }

    // Removes the item under the key; false when there is none.
    bool Remove(std::string_view key)
    {
        auto found = m_index.find(ToLower(key));
        if (found == m_index.end())
            return false;
        RemoveAt(found->second + 1);
        return true;
    }

    void RemoveAt(std::size_t index)
    {
        const std::size_t position = index - 1;
        if (const std::string& key = m_entries.at(position).key; !key.empty())
            m_index.erase(ToLower(key));
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(position));
        // The items after it move up one place; nothing else changes.
        for (auto& [folded, at] : m_index)
            if (at > position)
                --at;
    }

    void Clear()
    {
        m_entries.clear();
        m_index.clear();
    }

    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

    // A copy of the items, for walks during which handlers may change the collection.
    std::vector<T> Snapshot() const
    {
        std::vector<T> items;
        items.reserve(m_entries.size());
        for (const Entry& entry : m_entries)
            items.push_back(entry.item);
        return items;
    }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, std::size_t> m_index;
};

} // namespace bc
