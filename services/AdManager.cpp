/*
 * Provides the storage for the two static events of AdManager.
 */
#include "services/AdManager.h"

engine::Event<> AdManager::OnRewardedAdCompleted;
engine::Event<> AdManager::OnRewardedAdCancelled;
