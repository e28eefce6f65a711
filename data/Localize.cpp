/*
 * Refresh replaces the label's text with the active language's text for its key.
 */
#include "data/Localize.h"

#include "data/LocalizationManager.h"
#include "platform/ui/Text.h"

void Localize::Refresh() {
    if (!label || key.empty()) return;
    label->SetText(LocalizationManager::Get(key));
}
