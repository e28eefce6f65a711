/*
 * Turns a language code and a 64-bit draw into a display name such as "Swift Fox 10". Make looks
 * the language up in a fixed table, scrambles the draw and takes the adjective, the animal and the
 * number from different bits of the result. Nothing is remembered between calls, so the same
 * language and draw give the same name again, and a caller who wants another name passes another
 * draw.
 */
#include "platform/games/DisplayNames.h"

#include <array>
#include <vector>

namespace engine {

namespace {

// Each language's animals share one grammatical gender and its adjectives
// agree with it, so any pair reads right; French, Spanish, Portuguese and
// Italian put the adjective after the animal.
struct WordList {
    std::string_view language;
    bool adjectiveFirst;
    std::vector<std::string_view> adjectives;
    std::vector<std::string_view> animals;
};

const std::array<WordList, 6>& Lists() {
    // Built on the first call and kept until the program ends, so the pointers Find hands out stay
    // valid. The English row has to stay first, because Make falls back to index 0.
    static const std::array<WordList, 6> lists{{
        {"en", true,
         {"Swift", "Brave", "Calm", "Clever", "Lucky", "Bold", "Quiet", "Bright", "Nimble", "Jolly"},
         {"Fox", "Otter", "Falcon", "Lynx", "Badger", "Heron", "Panda", "Wolf", "Hare", "Owl"}},
        {"de", true,
         {"Flinker", "Mutiger", "Ruhiger", "Kluger", "Wilder", "Froher", "Stiller", "Heller", "Kecker", "Schlauer"},
         {"Fuchs", "Otter", "Falke", "Luchs", "Dachs", "Reiher", "Panda", "Wolf", "Hase", "Igel"}},
        {"fr", false,
         {"Rapide", "Brave", "Calme", "Habile", "Agile", "Joyeux", "Sage", "Malin", "Vif", "Fier"},
         {"Renard", "Loup", "Ours", "Lynx", "Faucon", "Hibou", "Castor", "Dauphin", "Lapin", "Panda"}},
        {"es", false,
         {"Veloz", "Audaz", "Feliz", "Valiente", "Sabio", "Astuto", "Tranquilo", "Alegre", "Fuerte", "Listo"},
         {"Zorro", "Lobo", "Oso", "Lince", "Halcón", "Búho", "Castor", "Delfín", "Tigre", "Panda"}},
        {"pt", false,
         {"Veloz", "Audaz", "Feliz", "Valente", "Sábio", "Esperto", "Calmo", "Alegre", "Forte", "Ligeiro"},
         {"Lobo", "Urso", "Lince", "Falcão", "Castor", "Golfinho", "Tigre", "Panda", "Coelho", "Mocho"}},
        {"it", false,
         {"Veloce", "Audace", "Felice", "Agile", "Saggio", "Astuto", "Calmo", "Allegro", "Forte", "Fiero"},
         {"Lupo", "Orso", "Falco", "Gufo", "Castoro", "Delfino", "Panda", "Riccio", "Coniglio", "Leone"}},
    }};
    return lists;
}

// The code has to match exactly: "EN" or "en-US" finds nothing.
const WordList* Find(std::string_view language) {
    for (const WordList& list : Lists())
        if (list.language == language) return &list;
    return nullptr;
}

// A small mix so that neighbouring draws give unrelated names.
uint64_t Mix(uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    return x ^ (x >> 33);
}

}  // namespace

bool DisplayNames::Covers(std::string_view language) { return Find(language) != nullptr; }

std::string DisplayNames::Make(std::string_view language, uint64_t draw) {
    const WordList* list = Find(language);
    if (!list) list = &Lists()[0];
    const uint64_t mixed = Mix(draw);
    // Draw 0 stays 0 through Mix, so the picks take their lowest values: "Swift Fox 10" in
    // English, "Renard Rapide 10" in French. Lists may grow freely, but an empty one would divide
    // by zero.
    const std::string_view adjective = list->adjectives[mixed % list->adjectives.size()];
    const std::string_view animal = list->animals[(mixed >> 16) % list->animals.size()];
    // The remainder is 0 to 89, so the number is 10 to 99.
    const std::string number = std::to_string(10 + (mixed >> 32) % 90);
    const std::string_view first = list->adjectiveFirst ? adjective : animal;
    const std::string_view second = list->adjectiveFirst ? animal : adjective;
    return std::string(first) + " " + std::string(second) + " " + number;
}

}  // namespace engine
