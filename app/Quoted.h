#pragma once
// A piece of outside input echoed in an error message: cut to a readable
// length and with every byte that is not printable ASCII written as \xNN,
// so that a pasted megabyte or a stray NUL stays one short, readable line.
#include <string>
#include <string_view>

// The text in single quotes, at most maxShown bytes of it, "..." after a cut.
std::string Quoted(std::string_view text, size_t maxShown = 40);
