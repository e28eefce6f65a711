/*
 * Defines the two static tap events, shared by all instances.
 */
#include "ui/CrosspromoAdScript.h"

engine::Event<> CrosspromoAdScript::OnCrosspromoAdClicked;
engine::Event<> CrosspromoAdScript::OnCrosspromoAdCloseClicked;
