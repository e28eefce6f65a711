#pragma once
// Connects the purchase manager to the services and the inventory above it:
// the rewarded videos of the ad manager and the unlocked state of the pools.
// Runs before the purchase manager is created, so that it attaches to the
// ads' outcomes when it is enabled.
void ConnectPurchaseHooks();
