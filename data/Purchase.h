#pragma once
// The records of the purchase table: what a purchase costs, in which
// currency, and what completing it gives.
#include <string>
#include <vector>

#include "app/frame/GameConfig.h"
#include "data/PurchaseId.h"

enum class PURCHASE_TYPE : int { NONE = 0, CONSUMABLE = 1, NON_CONSUMABLE = 2 };

struct Reward {
    bool linkedItem = false;  // the inventory item the player chose when buying
    int amount = 0;           // currency to add
    Currency::TYPE currency = Currency::TYPE::NONE;  // NONE for an item reward
};

struct Purchase {
    PURCHASE_ID id = PURCHASE_ID::NONE;
    std::string sku;  // unique in the table
    std::string title;
    std::string description;
    double price = 0.0;
    Currency::TYPE currency = Currency::TYPE::NONE;  // COINS, or REWARDED_VIDEO when paid by watching
    PURCHASE_TYPE purchaseType = PURCHASE_TYPE::NONE;
    std::vector<Reward> rewards;
    int timesPurchased = 0;  // completions since installation

    // The price with its fraction cut off.
    int PriceAsInt() const { return static_cast<int>(price); }
};

// The name of a purchase id as analytics reports it, e.g. "BALL_COMMON".
const char* PurchaseIdName(PURCHASE_ID id);
