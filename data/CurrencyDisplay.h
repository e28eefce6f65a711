#pragma once
// How a currency is drawn inside texts: the inline picture tags that the
// text renderer replaces with the currency's small and big icons. Amounts
// are written as the number followed directly by the big tag.
#include <string>

#include "app/frame/GameConfig.h"

struct CurrencyDisplay {
    Currency::TYPE type = Currency::TYPE::NONE;
    std::string smallTextSpriteTag;
    std::string bigTextSpriteTag;
};
