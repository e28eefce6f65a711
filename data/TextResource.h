#pragma once
// The game's text resources: the files of data/resources, built into the
// program (see cmake/TextResources.cmake) and found by name.
#include <optional>
#include <span>
#include <string_view>

struct EmbeddedTextResource {
    std::string_view name;  // the file's name without its extension
    std::string_view text;
};

// Every resource built into the program; written at build time.
std::span<const EmbeddedTextResource> EmbeddedTextResources();

// The text of the resource, or none when the game has no such resource.
std::optional<std::string_view> LoadTextResource(std::string_view name);
