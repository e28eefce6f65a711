// The service's own screens in a real browser: headless Chromium loads the
// leaderboard and achievement pages, screenshots them, and the DOM it
// built shows a hostile name as text, never as markup.
#include <unistd.h>

#include <filesystem>

#include "ApiFixture.h"

namespace velmora::testing {
namespace {

// At 21 characters this fits the 24-character name limit, so the service stores it whole. A
// browser that parsed it as markup would build an svg element and run its onload script.
constexpr const char* kHostileName = "<svg onload=alert(1)>";

struct BrowserRun {
    std::string dom;
    int exitCode = -1;
};

// An empty screenshot path selects the DOM dump, any other path a picture written by the browser.
// RunToEnd collects stdout and stderr together, so dom may also hold browser diagnostics, and in
// picture mode it holds only those. The timeout command ends a hung browser after 90 seconds,
// which shows up as a non-zero exit code.
BrowserRun Chromium(const std::string& url, const std::string& screenshot, const TempFolder& profile) {
    std::vector<std::string> argv{"/usr/bin/timeout", "90", "/usr/bin/chromium", "--headless", "--disable-gpu",
                                  "--disable-quic", "--no-first-run", "--disable-background-networking",
                                  "--disable-component-update", "--disable-sync",
                                  "--user-data-dir=" + profile.Path(), "--window-size=540,960"};
    if (::geteuid() == 0) argv.push_back("--no-sandbox");  // Chromium refuses root without it
    argv.push_back(screenshot.empty() ? "--dump-dom" : "--screenshot=" + screenshot);
    argv.push_back(url);
    BrowserRun run;
    run.dom = RunToEnd(argv, run.exitCode);
    return run;
}

class BrowserPagesTest : public ::testing::Test {
protected:
    // The scores put the hostile name first on the "single" board, 900 against Ann's 450; the row
    // checks rely on that order.
    void SetUp() override {
        service = std::make_unique<ServiceUnderTest>(StoreKind::Sqlite, kNoRateLimits);
        hostile = service->CreatePlayer(kHostileName);
        const Player ann = service->CreatePlayer("Ann");
        service->ReportScore(hostile, "single", 900);
        service->ReportScore(ann, "single", 450);
        service->ReportScore(hostile, "total", 5200);
        service->Json("POST", "/v1/achievements/SCORE_500/progress", &hostile, R"({"progress":100})");
    }
    std::unique_ptr<ServiceUnderTest> service;
    Player hostile;
    // Shared by the browser runs of one test; a new fixture, and so a new profile, is made for the
    // next test.
    TempFolder browserFolder;
};

TEST_F(BrowserPagesTest, TheLeaderboardAndAchievementPagesShowAHostileNameAsText) {
    const std::string pages[] = {service->BaseUrl() + "/boards?span=daily&player=" + hostile.id,
                                 service->BaseUrl() + "/players/" + hostile.id + "/achievements"};
    for (const std::string& url : pages) {
        const BrowserRun run = Chromium(url, "", browserFolder);
        ASSERT_EQ(run.exitCode, 0) << url << "\n" << run.dom;
        // A text node is written out with its angle brackets escaped, while a parsed element would
        // appear as a real tag. Both checks are needed: the name could be escaped in one place and
        // become markup in another.
        EXPECT_NE(run.dom.find("&lt;svg onload=alert(1)&gt;"), std::string::npos) << url << "\n" << run.dom;
        EXPECT_EQ(run.dom.find("<svg"), std::string::npos) << "the name became markup: " << url;
    }
    const BrowserRun boards = Chromium(pages[0], "", browserFolder);
    // The address names the hostile player in its player parameter, so their row, rank 1 with 900,
    // carries the marking class.
    EXPECT_NE(boards.dom.find("<tr class=\"me\"><td>1</td>"), std::string::npos) << "the player's row is marked";
    EXPECT_NE(boards.dom.find("<td>Ann</td><td>450</td>"), std::string::npos);
}

TEST_F(BrowserPagesTest, ThePagesRenderToScreenshots) {
    const std::string folder = std::filesystem::path(VELMORA_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(folder);
    const std::pair<std::string, std::string> pages[] = {
        {service->BaseUrl() + "/boards?span=daily&player=" + hostile.id, folder + "/service-leaderboards.png"},
        {service->BaseUrl() + "/players/" + hostile.id + "/achievements", folder + "/service-achievements.png"},
    };
    for (const auto& [url, picture] : pages) {
        // A picture left from an earlier run would satisfy the existence check even if this run
        // wrote nothing.
        std::filesystem::remove(picture);
        const BrowserRun run = Chromium(url, picture, browserFolder);
        EXPECT_EQ(run.exitCode, 0) << run.dom;
        ASSERT_TRUE(std::filesystem::exists(picture)) << run.dom;
        EXPECT_GT(std::filesystem::file_size(picture), 2000u) << "a page with text on it, not a blank";
    }
}

}  // namespace
}  // namespace velmora::testing
