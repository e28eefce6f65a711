#pragma once
// The dump's ad fields: "rewarded" (the ad network's video) and
// "crosspromo" (the cross-promotion fetch and panel).
void AddAdDumpFields();
