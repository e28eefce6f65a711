#pragma once
// One balance of one currency, owned by DataManager.
#include "app/frame/GameConfig.h"

struct Wallet {
    int amount = 0;         // current balance
    int defaultAmount = 0;  // balance of a player who has none saved yet
    Currency::TYPE currency = Currency::TYPE::NONE;

    Wallet(int amount, int defaultAmount, Currency::TYPE currency)
        : amount(amount), defaultAmount(defaultAmount), currency(currency) {}
};
