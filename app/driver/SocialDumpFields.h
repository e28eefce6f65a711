#pragma once
// The dump's view of the games service: the sign-in and its dialog, the
// game-end menu's leaderboard panel, the stored scores and achievements,
// the record button and the last page opened in the browser.
void RegisterSocialDumpFields();
