#pragma once
// Holds every text of the interface in every shipped language, read once
// from the resource "text-translations", and answers with a key's text in
// the active language. The active language is the player's choice, kept in
// the save file; the first start uses the table's first language.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame/GenericSingleton.h"
#include "data/TranslationTable.h"
#include "services/AnalyticsEvent.h"

class LocalizationManager : public GenericSingleton<LocalizationManager> {
public:
    static constexpr const char* MISSING_TEXT = "< MISSING >";
    static constexpr const char* RESOURCE_NAME = "text-translations";

    // The analytics manager sits above this layer; start-up connects it.
    static inline std::function<void(ANALYTICS_EVENT)> logEvent;

    int activeLanguage = 0;

    // Reads the translation table from the game's resource.
    void Init() override;
    // Replaces the table with one read from text; none or empty text leaves
    // no language at all.
    void LoadTranslations(std::optional<std::string_view> text);

    // The text of a key in the active language, or MISSING_TEXT when the
    // key is unknown or its text there is empty.
    static std::string Get(std::string_view key);

    // Fills the numbered places of a translated format ("{0}", "{1}") with
    // the arguments; a place with no argument is left as it stands.
    static std::string Format(std::string_view format, std::initializer_list<std::string> args);

    int GetActiveLanguage() const { return activeLanguage; }
    // Empty when the table names no language.
    std::string GetActiveLanguageName() const;
    const std::vector<std::string>& GetLanguages() const { return table.Languages(); }
    // Makes a language active, saves the choice at once and logs it. An
    // index the table does not have selects the first language.
    void SetActiveLanguage(int _languageIndex);

    const TranslationTable& Table() const { return table; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Once storage is ready: the saved language, or the first one.
    void ChooseLanguage();

    TranslationTable table;
};
