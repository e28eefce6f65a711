/*
 * Serves the interface texts from one parsed table, with the active language as an index into it.
 * Init only parses the table; the language is settled later, when storage raises its ready event,
 * and until then index 0 is in use. Each path that sets the index checks it against the table
 * first. Get and Format are independent steps: a caller looks a text up, then fills its places.
 */
#include "data/LocalizationManager.h"

#include <charconv>

#include "data/SaveKeys.h"
#include "data/StorageManager.h"
#include "data/TextResource.h"

void LocalizationManager::Init() { LoadTranslations(LoadTextResource(RESOURCE_NAME)); }

void LocalizationManager::LoadTranslations(std::optional<std::string_view> text) {
    table = TranslationTable::Parse(text.value_or(std::string_view{}));
}

void LocalizationManager::OnEnable() {
    StorageManager::OnStorageManagerInitialized.Attach(this, [this] { ChooseLanguage(); });
}

void LocalizationManager::OnDisable() { StorageManager::OnStorageManagerInitialized.Detach(this); }

void LocalizationManager::ChooseLanguage() {
    const StorageManager& storage = StorageManager::Instance();
    if (storage.HasInt(SaveKeys::LANGUAGE)) {
        // A language the table no longer has (a translation dropped in an
        // update) falls back to the first; the saved choice stays as it was.
        const int saved = storage.LoadInt(SaveKeys::LANGUAGE);
        activeLanguage = table.HasLanguage(saved) ? saved : 0;
    } else {
        // Goes through the setter, so the default is saved and logged as well, and the next start
        // finds a saved language.
        SetActiveLanguage(0);
    }
    initialized = true;
}

void LocalizationManager::SetActiveLanguage(int _languageIndex) {
    activeLanguage = table.HasLanguage(_languageIndex) ? _languageIndex : 0;
    StorageManager::Instance().SaveInt(SaveKeys::LANGUAGE, activeLanguage);
    // The hook may be unset, and calling an empty std::function would throw.
    if (logEvent) logEvent(ANALYTICS_EVENT::Settings_Language_Activated);
}

std::string LocalizationManager::GetActiveLanguageName() const {
    // With an empty table even index 0 is out of range, so the check must precede the vector
    // access.
    return table.HasLanguage(activeLanguage) ? table.Languages()[static_cast<size_t>(activeLanguage)] : std::string();
}

std::string LocalizationManager::Get(std::string_view key) {
    const LocalizationManager& self = Instance();
    const std::string& text = self.table.Text(self.activeLanguage, key);
    return text.empty() ? std::string(MISSING_TEXT) : text;
}

// Works in one pass from left to right and never rescans an inserted argument, so a "{1}" inside
// an argument stays literal. "{0} of {1}" with "3" and "10" gives "3 of 10".
std::string LocalizationManager::Format(std::string_view format, std::initializer_list<std::string> args) {
    std::string out;
    out.reserve(format.size());
    while (!format.empty()) {
        const size_t open = format.find('{');
        const size_t close = open == std::string_view::npos ? open : format.find('}', open);
        if (close == std::string_view::npos) break;
        out.append(format.substr(0, open));
        const std::string_view number = format.substr(open + 1, close - open - 1);
        size_t index = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
        // The digits must fill the whole place: "{}", "{1x}", a number too big for size_t and
        // "{2}" with two arguments are all copied through unchanged.
        const bool known = !number.empty() && error == std::errc{} && end == number.data() + number.size() &&
                           index < args.size();
        if (known)
            out.append(*(args.begin() + index));
        else
            out.append(format.substr(open, close - open + 1));
        format.remove_prefix(close + 1);
    }
    // Adds what follows the last place, including a "{" that is never closed.
    out.append(format);
    return out;
}
