/*
 * Finds a built-in text by exact name and returns a view, not a copy.
 */
#include "data/TextResource.h"

std::optional<std::string_view> LoadTextResource(std::string_view name) {
    for (const EmbeddedTextResource& r : EmbeddedTextResources())
        if (r.name == name) return r.text;
    return std::nullopt;
}
