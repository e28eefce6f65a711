#pragma once
// An in-memory set of tags: what a save file holds, once decrypted.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/save/SaveValue.h"

namespace engine {

class SaveData {
public:
    bool Has(std::string_view key) const { return tags.find(key) != tags.end(); }

    // The value of key as T; empty when the key is absent or holds another kind.
    template <class T>
    std::optional<T> Get(std::string_view key) const {
        const auto it = tags.find(key);
        if (it == tags.end()) return std::nullopt;
        if (const T* value = std::get_if<T>(&it->second)) return *value;
        return std::nullopt;
    }

    void Set(std::string_view key, SaveValue value) { tags.insert_or_assign(std::string(key), std::move(value)); }
    // Returns whether the key was there.
    bool Erase(std::string_view key);

    size_t Size() const { return tags.size(); }
    bool Empty() const { return tags.empty(); }
    const std::map<std::string, SaveValue, std::less<>>& Tags() const { return tags; }

    bool operator==(const SaveData&) const = default;

private:
    std::map<std::string, SaveValue, std::less<>> tags;
};

}  // namespace engine
